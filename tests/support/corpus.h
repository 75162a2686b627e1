// The shared corpus of real documents written by Word, WPS, Excel and others. It lives beside a
// checkout (../shared/corpus), not in it, so a user's clone runs without it: a test that reads it
// starts with TABULO_NEEDS_CORPUS(), which skips it in one line saying where the corpus was looked
// for. TABULO_CORPUS names another folder; TABULO_REQUIRE_CORPUS=1 (set by CI) turns the skip into
// a failure, so that a run meant to read the corpus never passes without it.
#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// The corpus folder: $TABULO_CORPUS, else shared/corpus beside the folder of the checkout.
QString corpusRoot();
// A file of the corpus, e.g. corpus("docx/mammoth/tables.docx").
QString corpus(const QString& relative);
// Whether the corpus is there (its MANIFEST.md is): an empty or missing folder is no corpus.
bool corpusPresent();
// Whether a missing corpus fails the tests that read it (TABULO_REQUIRE_CORPUS set and not 0).
bool corpusRequired();
// The one line a corpus test says when the corpus is absent.
std::string corpusAbsentMessage();

// The parameter that stands for every file of a parameterised corpus test when the corpus is
// absent, so that such a test shows as one skipped test instead of silently as none.
inline const QString kCorpusAbsent = QStringLiteral("CorpusAbsent");
// `files`, or {kCorpusAbsent} when the corpus is absent.
QStringList corpusFilesOrAbsent(const QStringList& files);

}  // namespace testing_support

// Skips (or, with TABULO_REQUIRE_CORPUS, fails) the current test when the corpus is absent. Use it
// in the test body itself: GoogleTest's skip returns only from the function it is written in.
#define TABULO_NEEDS_CORPUS()                                     \
  do {                                                            \
    if (!::testing_support::corpusPresent()) {                    \
      if (::testing_support::corpusRequired()) {                  \
        GTEST_FAIL() << ::testing_support::corpusAbsentMessage(); \
      } else {                                                    \
        GTEST_SKIP() << ::testing_support::corpusAbsentMessage(); \
      }                                                           \
    }                                                             \
  } while (false)
