// The pieces of the in-place .xls writer (see xls_update.h) shared by its two files: the
// globals (xls_update.cpp) and the sheet substreams (xls_update_sheets.cpp).
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "excel/xls/byte_cursor.h"
#include "excel/xls/record_types.h"
#include "excel/xls/write_xls.h"
#include "excel/xls/xls_workbook.h"

namespace excel::xls::update {

// A record of the original stream.
struct Rec {
  uint16_t id = 0;
  uint32_t offset = 0;  // of its header
  uint16_t size = 0;
  uint32_t end() const { return offset + 4 + size; }
};

inline bool isCellRecord(uint16_t r) {
  switch (r) {
    case rec::kFormula:
    case rec::kNumber:
    case rec::kRk:
    case rec::kMulRk:
    case rec::kMulBlank:
    case rec::kLabelSst:
    case rec::kLabel:
    case rec::kRString:
    case rec::kBoolErr:
    case rec::kBlank:
      return true;
    default:
      return false;
  }
}

// Records that belong to the cell record before them.
inline bool followsCell(uint16_t r) {
  return r == rec::kString || r == rec::kArray || r == rec::kSharedFormula || r == rec::kTable ||
         r == rec::kContinue;
}

class Stream {
 public:
  explicit Stream(const QByteArray& bytes) : bytes_(bytes) {}

  const QByteArray& bytes() const { return bytes_; }
  const uint8_t* body(const Rec& r) const {
    return reinterpret_cast<const uint8_t*>(bytes_.constData()) + r.offset + 4;
  }
  QByteArray whole(const Rec& r) const { return bytes_.mid(r.offset, 4 + r.size); }
  QByteArray bodyBytes(const Rec& r) const { return bytes_.mid(r.offset + 4, r.size); }

  // The record at `offset`; Malformed when it runs past the end of the stream.
  Rec at(uint32_t offset) const {
    if (uint64_t(offset) + 4 > uint64_t(bytes_.size())) {
      throw Malformed(QStringLiteral("the workbook stream ends inside a record"));
    }
    const auto* p = reinterpret_cast<const uint8_t*>(bytes_.constData()) + offset;
    Rec r{le16(p), offset, le16(p + 2)};
    if (r.end() > uint64_t(bytes_.size())) {
      throw Malformed(QStringLiteral("the workbook stream ends inside a record"));
    }
    return r;
  }

  // The records of the substream that begins at `offset` with a BOF, up to its EOF, nested
  // substreams included.
  std::vector<Rec> substream(uint32_t offset) const {
    std::vector<Rec> records;
    int depth = 0;
    uint32_t pos = offset;
    do {
      const Rec r = at(pos);
      if (r.id == rec::kBof) ++depth;
      if (r.id == rec::kEof) --depth;
      records.push_back(r);
      pos = r.end();
    } while (depth > 0 && pos + 4 <= uint32_t(bytes_.size()));
    if (depth > 0) throw Malformed(QStringLiteral("a sheet of the workbook has no end"));
    return records;
  }

 private:
  const QByteArray& bytes_;
};

// A unit of the cell table of an edited sheet: a cell, or a run of cells of a MULRK or
// MULBLANK record, with the records that follow it.
struct Unit {
  int row = 0, first = 0, last = 0;
  uint16_t kind = 0;
  QByteArray records;
};

using Position = std::pair<int, int>;

// Rewrites one workbook stream; see updateXls.
class Updater {
 public:
  Updater(const QByteArray& workbook, const Workbook& original, const Workbook& current,
          const std::vector<int>& sources)
      : stream_(workbook), original_(original), current_(current), sources_(sources) {}

  QByteArray run();

 private:
  void readGlobals();
  void planSheetOrder();
  SheetStream originalSheet(size_t index);
  SheetStream editedSheet(size_t index, const std::vector<Rec>& records,
                          const std::set<Position>& edited, const Sheet& sheet,
                          bool columnsChanged);
  std::vector<Unit> cellUnits(const std::vector<Rec>& records, size_t first, size_t last);
  void patchWindow(QByteArray& bytes, uint32_t base, const std::vector<Rec>& records,
                   bool selected);
  QByteArray newCellRecords(const Cell& cell);
  int fileXf(int xf);
  int fileFont(int font);
  uint32_t sharedString(const QString& text);
  QByteArray writeGlobals(std::vector<uint32_t>& offsetSlots);
  void remapSheets(const Rec& r, QByteArray& record);

  Stream stream_;
  const Workbook& original_;
  const Workbook& current_;
  const std::vector<int>& sources_;

  std::vector<Rec> globals_;
  struct Bound {
    Rec record;
    uint32_t offset = 0;
    bool hasSubstream = false;
  };
  std::vector<Bound> bounds_;    // original BOUNDSHEETs, in order
  std::vector<int> newIndexOf_;  // original sheet -> position in the new tab order
  bool reordered_ = false;
  bool windowPatched_ = false;

  // What the edits add to the globals.
  std::vector<QString> strings_;  // the original shared strings, then the new ones
  size_t originalStringCount_ = 0;
  std::map<QString, uint32_t> stringIndex_;
  uint32_t newReferences_ = 0;
  int fontRecords_ = 0;  // FONT records in the file, old and new
  std::vector<QByteArray> newFonts_;
  std::map<int, int> fontMap_;  // current font -> file index
  std::vector<QByteArray> newFormats_;
  std::set<int> formatIds_;
  std::vector<QByteArray> newXfs_;
  std::map<int, int> xfMap_;  // current XF -> file index of an added XF
};

}  // namespace excel::xls::update
