// libFuzzer target for the operations on hostile documents: the input is the main part of a
// document, and the table pass, empty-row removal, the paragraph and heading passes and the table
// of contents all run over it, then the result is saved. Whatever the XML, each must end in a
// saved document or a Rejected (of the file or of a call), within bounded time and memory, and
// the story positions kept after each edit must equal a fresh reading. Seed it with the
// word/document.xml parts of the shared corpus.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "office/rejected.h"
#include "package/zip_io.h"
#include "package_templates.h"
#include "panel/panel.h"
#include "paragraphs/contents_pass.h"
#include "paragraphs/heading_pass.h"
#include "paragraphs/paragraph_pass.h"
#include "recording_ui.h"
#include "tables/empty_rows.h"
#include "tables/table_pass.h"
#include "word/docx_document.h"
#include "word/embedded_word.h"

namespace {

// Every choice that writes something, and every region ticked.
panel::Panel BusySettings() {
  panel::Panel settings(QLocale::c());
  settings.Load();
  settings.SetValue("Check3", 1);
  settings.SetValue("Check4", 1);
  settings.SetText("Combo8", QStringLiteral("0.5"));
  settings.SetText("Combo1", QStringLiteral("1.5"));
  settings.SetText("Combo2", QStringLiteral("宋体"));
  settings.SetText("Combo12", QStringLiteral("Times New Roman"));
  settings.SetText("Combo3", QStringLiteral("五号"));
  settings.SetText("Combo5", QStringLiteral("0.3"));
  settings.SetText("Combo9", QStringLiteral("居中 黑体"));
  settings.SetText("Combo10", QStringLiteral("居左"));
  settings.SetText("Combo11", QStringLiteral("数字居右,其他居中"));
  for (const char* box :
       {"Check7", "Check8", "Check9", "Check10", "Check11", "Check12", "Check13"}) {
    settings.SetValue(box, 1);
  }
  settings.SetText("Combo15", QStringLiteral("6"));
  settings.SetText("Combo16", QStringLiteral("2"));
  settings.SetText("Combo18", QStringLiteral("宋体"));
  settings.SetText("Combo21", QStringLiteral("true"));
  settings.SetSelected("Option4", true);
  settings.SetSelected("Option7", true);
  return settings;
}

template <class Work>
void Attempt(Work&& work) {
  try {
    work();
  } catch (const office::Rejected&) {
    // Word's refusal of the whole operation is a correct answer to a strange document.
  }
}

}  // namespace

// Every edit the passes make is checked against a fresh reading of the document: a stale story
// position aborts with the first difference, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  word::SetIndexSelfCheck(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString dir = QDir::tempPath();
  const QString in = dir + QStringLiteral("/passes_fuzz_in.docx");
  const QString out = dir + QStringLiteral("/passes_fuzz_out.docx");
  const std::vector<package::ZipEntry> entries = {
      {QStringLiteral("[Content_Types].xml"),
       ContentTypesXml(
           {{"/word/document.xml",
             "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"}})},
      {QStringLiteral("_rels/.rels"), PackageRelsXml("word/document.xml")},
      {QStringLiteral("word/document.xml"),
       QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))},
  };
  QFile file(in);
  if (!file.open(QIODevice::WriteOnly)) return 0;
  file.write(package::writeZip(entries, QStringLiteral("fuzz.docx")));
  file.close();
  try {
    auto word = word::CreateEmbeddedWord();
    auto document = word->Documents()->Open(in);
    panel::Panel settings = BusySettings();
    testing_support::RecordingUi ui;
    tables::TablePassState state;
    if (const auto read = panel::ReadTablePassSettings(settings); read.settings) {
      Attempt([&] {
        tables::RunTablePass(*read.settings, tables::TableScope::WholeDocument, ui, *word, state);
      });
    }
    Attempt([&] { tables::RemoveEmptyRows(ui, *word); });
    if (const auto read = panel::ReadParagraphPassSettings(settings); read.settings) {
      Attempt([&] { paragraphs::RunParagraphPass(*read.settings, ui, *word); });
    }
    Attempt(
        [&] { paragraphs::RunHeadingPass(panel::ReadHeadingPassSettings(settings), ui, *word); });
    Attempt([&] { paragraphs::InsertTableOfContents(*word); });
    document->SaveAs(out);
  } catch (const office::Rejected&) {
    // A refusal of the file, or of a call outside the passes, is a correct answer to bad input.
  }
  return 0;
}
