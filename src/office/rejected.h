// The one error of the automation surfaces: a call that Word or Excel would reject, with the
// member that was called and why, like the description of a COM error. Opening and saving a file
// that fails is a rejection too, naming the file.
#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

namespace office {

// Error numbers follow Word's where the operations or their users may recognise them.
enum class RejectCode {
  NoSuchMember = 5941,       // "The requested member of the collection does not exist."
  VerticallyMerged = 5991,   // rows of a table with vertically merged cells
  MixedCellWidths = 5992,    // columns of a table with mixed cell widths
  NotInTable = 5992 + 1000,  // a table member asked of a range outside any table
  ValueOutOfRange = 4608,    // "Value out of range"
  BadParameter = 5843,       // a parameter of the wrong type or value
  CannotDelete = 5800,       // a deletion Word refuses
  NotSupported = 4605,       // "This method or property is not available..."
  NoDocument = 4248,         // no document is open
  // Visual Basic's "Object variable or With block variable not set": a call through an empty
  // handle, as a macro that calls a member of Nothing. Word and Excel raise the same number.
  ObjectNotSet = 91,
  // A file that cannot be opened: missing, unreadable, not a document of this kind, damaged,
  // encrypted or absurdly large. Word's Documents.Open raises 5174 for a file it cannot find.
  FileNotOpened = 5174,
  // A file that cannot be saved (a missing folder, no permission, a full disk): Word's
  // "Command failed" that Save and SaveAs raise.
  FileNotSaved = 4198,
};

class Rejected : public std::runtime_error {
 public:
  Rejected(RejectCode code, QString member, QString why)
      : std::runtime_error((member + QStringLiteral(": ") + why).toStdString()),
        code_(code),
        member_(std::move(member)),
        why_(std::move(why)) {}

  RejectCode code() const { return code_; }
  const QString& member() const { return member_; }
  const QString& why() const { return why_; }
  QString description() const { return QString::fromUtf8(what()); }
  // Whether this is about a file that cannot be opened or saved; the member is then the file's
  // name (with the part of its package at fault), so the description names the file.
  bool namesFile() const {
    return code_ == RejectCode::FileNotOpened || code_ == RejectCode::FileNotSaved;
  }

 private:
  RejectCode code_;
  QString member_;
  QString why_;
};

// Raises Rejected for `member` with the reason `why`.
[[noreturn]] inline void reject(RejectCode code, const char* member, const QString& why) {
  throw Rejected(code, QString::fromLatin1(member), why);
}

// Raises Rejected for a call through an empty handle of `object` ("Table").
[[noreturn]] inline void rejectEmptyHandle(const char* object) {
  reject(RejectCode::ObjectNotSet, object,
         QStringLiteral("Object variable or With block variable not set"));
}

// Raises Rejected for a file that cannot be opened or saved (`code` says which). The message
// names the file, the part of its package when one part is at fault, and the problem:
// "report.docx [/word/document.xml]: the XML is not well-formed at byte 120 (...)". Opening and
// saving in both engines, the package layer and the .xls reader all report through this one.
[[noreturn]] inline void rejectFile(RejectCode code, const QString& file, const QString& problem,
                                    const QString& part = {}) {
  QString subject = file.isEmpty() ? QStringLiteral("(unnamed)") : file;
  if (!part.isEmpty()) subject += QStringLiteral(" [") + part + QStringLiteral("]");
  throw Rejected(code, subject, problem);
}

// Skip and go on: runs one call and swallows only a rejection, as the table pass and the other
// forgiving operations need. Returns whether the call went through. Any other exception passes.
template <class Call>
bool SkipRejected(Call&& call) {
  try {
    std::forward<Call>(call)();
    return true;
  } catch (const Rejected&) {
    return false;
  }
}

}  // namespace office
