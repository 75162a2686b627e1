/*
 * Rewrites an existing .xls rather than building a new one. The globals substream is copied record
 * by record with edits spliced in, and the original sheet substreams are kept, so that what the
 * model does not describe survives. run reads the globals, maps each original sheet to its new tab
 * through sources, and builds substreams for added sheets. Their formats, fonts and texts are
 * appended to the file's own through fileXf, fileFont and sharedString. Only then are the globals
 * written, so the added FONT, FORMAT, XF and string records already exist; the sheet substreams
 * follow, each BOUNDSHEET offset patched to where its sheet now starts.
 */
#include "excel/xls/xls_update.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "excel/xls/biff_cells.h"
#include "excel/xls/biff_records.h"
#include "excel/xls/biff_strings.h"
#include "excel/xls/biff_writer.h"
#include "excel/xls/byte_cursor.h"
#include "excel/xls/compound_file.h"
#include "excel/xls/compound_writer.h"
#include "excel/xls/write_xls.h"
#include "excel/xls/xls_updater.h"

namespace excel::xls {

namespace update {

namespace {

// The attributes compared when a model font is looked up among the original fonts; two fonts with
// equal keys share one FONT record.
auto fontKey(const Font& f) {
  return std::make_tuple(f.name, f.heightPoints, f.bold, f.italic, f.strikeout, f.underline,
                         f.colorIndex, f.escapement);
}

// Where the last of `count` strings of a shared string table ends: the part (the SST body or
// one of its CONTINUE bodies) and the position in it. Strings added after an old table go
// there, so that bytes some writers leave after the last string are not read as a string.
std::pair<size_t, qsizetype> endOfStrings(const std::vector<QByteArray>& parts, size_t count) {
  size_t part = 0;
  qsizetype pos = 8;  // after the two counts
  auto avail = [&] { return parts[part].size() - pos; };
  auto nextPart = [&] {
    do {
      ++part;
      pos = 0;
    } while (part < parts.size() && parts[part].isEmpty());
    return part < parts.size();
  };
  // Reads one byte, first moving past empty or used-up parts; running out of parts throws.
  auto byte = [&]() -> int {
    while (avail() <= 0) {
      if (!nextPart()) throw Malformed(QStringLiteral("the shared string table is cut short"));
    }
    return uint8_t(parts[part][pos++]);
  };
  auto skip = [&](uint64_t n) {
    while (n > 0) {
      while (avail() <= 0) {
        if (!nextPart()) throw Malformed(QStringLiteral("the shared string table is cut short"));
      }
      const uint64_t step = std::min<uint64_t>(n, uint64_t(avail()));
      pos += qsizetype(step);
      n -= step;
    }
  };
  // Each string holds a 16-bit character count and a flags byte. An optional 16-bit count of rich
  // text runs (flag 0x08) and a 32-bit size of extra data (flag 0x04) follow. Then come the
  // characters, four bytes per run, and the extra bytes.
  for (size_t i = 0; i < count; ++i) {
    uint32_t chars = uint32_t(byte());
    chars |= uint32_t(byte()) << 8;
    const int flags = byte();
    uint32_t runs = 0, extra = 0;
    if (flags & 0x08) runs = uint32_t(byte()) | (uint32_t(byte()) << 8);
    if (flags & 0x04) {
      for (int b = 0; b < 4; ++b) extra |= uint32_t(byte()) << (8 * b);
    }
    // Flag 0x01 means two bytes per character.
    int unit = (flags & 0x01) ? 2 : 1;
    while (chars > 0) {
      // Characters may break across a part boundary, but a two-byte character is never split, so a
      // single byte left with two-byte characters also moves on. The next part starts with a flags
      // byte that sets the width afresh. Five two-byte characters with three bytes left take one
      // character here, leave the last byte, and read the other four after the new flags byte.
      if (avail() <= 0 || (unit == 2 && avail() == 1)) {
        if (!nextPart()) throw Malformed(QStringLiteral("the shared string table is cut short"));
        unit = (byte() & 0x01) ? 2 : 1;
        continue;
      }
      const uint32_t take = std::min<uint32_t>(chars, uint32_t(avail() / unit));
      pos += qsizetype(take) * unit;
      chars -= take;
    }
    // Run and extra bytes are skipped across boundaries without reading a flags byte.
    skip(uint64_t(runs) * 4 + extra);
  }
  // The position just after the last of count strings, in whichever part it ended.
  return {part, pos};
}

}  // namespace

// Reads the globals record by record from offset 0 up to and including EOF. It then gathers what
// later steps need: each BOUNDSHEET's sheet offset, the count of FONT records, the FORMAT numbers
// in use, and the shared strings with an index of each.
void Updater::readGlobals() {
  uint32_t pos = 0;
  for (;;) {
    const Rec r = stream_.at(pos);
    if (pos == 0 && r.id != rec::kBof) throw Malformed(QStringLiteral("the workbook has no BOF"));
    globals_.push_back(r);
    pos = r.end();
    if (r.id == rec::kEof) break;
  }
  for (size_t i = 0; i < globals_.size(); ++i) {
    const Rec& r = globals_[i];
    if (r.id == rec::kBoundSheet && r.size >= 6) {
      Bound b{r, le32(stream_.body(r))};
      // A sheet counts as having its own substream only when its offset points inside the stream
      // at a BOF record; otherwise run writes the old offset back and places nothing for it.
      b.hasSubstream =
          b.offset + 4 <= uint32_t(stream_.bytes().size()) && stream_.at(b.offset).id == rec::kBof;
      bounds_.push_back(b);
    } else if (r.id == rec::kFont) {
      ++fontRecords_;
    } else if (r.id == rec::kFormat && r.size >= 2) {
      formatIds_.insert(le16(stream_.body(r)));
    } else if (r.id == rec::kSst) {
      RecordStream records(stream_.bytes());
      records.seek(r.offset);
      const Record sst = records.next();
      // The SST body and the CONTINUE records after it are read as one; originalStringCount_ marks
      // where added strings will begin.
      strings_ = readSharedStrings(withContinuations(sst, records));
      originalStringCount_ = strings_.size();
      // emplace keeps the first index of a text that appears twice, so later references to it
      // reuse the earlier string.
      for (size_t s = 0; s < strings_.size(); ++s) stringIndex_.emplace(strings_[s], uint32_t(s));
    }
  }
  // sources and the model refer to sheets by their place in the original model, so the file must
  // list the same number of sheets.
  if (bounds_.size() != original_.sheets.size()) {
    throw Malformed(QStringLiteral("the workbook's list of sheets changed while it was open"));
  }
}

// sources_[i] is the original sheet the new sheet i came from, or negative for an added sheet, and
// newIndexOf_ inverts it. With sources 1, 0, -1 the old sheets 0 and 1 move to tabs 1 and 0, and
// reordered_ is set. An original sheet that no new sheet comes from throws.
void Updater::planSheetOrder() {
  newIndexOf_.assign(bounds_.size(), -1);
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (sources_[i] >= 0) newIndexOf_[size_t(sources_[i])] = int(i);
  }
  for (size_t j = 0; j < newIndexOf_.size(); ++j) {
    if (newIndexOf_[j] < 0) {
      throw Unwritable(QStringLiteral("the sheet \"%1\" was removed, which this program cannot "
                                      "write into the .xls it came from")
                           .arg(original_.sheets[j].name));
    }
    if (newIndexOf_[j] != int(j)) reordered_ = true;
  }
}

// Texts already in the file's table reuse their index, and a new text is appended after the last.
// Every call counts one new reference, which writeGlobals adds to the table's total.
uint32_t Updater::sharedString(const QString& text) {
  ++newReferences_;
  auto [it, added] = stringIndex_.emplace(text, uint32_t(strings_.size()));
  if (added) strings_.push_back(text);
  return it->second;
}

// Maps a model font to a file font index and caches each answer; an index outside the model gives
// font 0. A font equal to one of the original model's fonts takes that font's file index, skipping
// 4. Otherwise a FONT record is queued and its index follows the file's records: with three FONT
// records it gets 3, and with six, which fill 0-3 and 5-6, it gets 7.
int Updater::fileFont(int font) {
  if (font < 0 || font >= int(current_.fonts.size())) return 0;
  if (auto it = fontMap_.find(font); it != fontMap_.end()) return it->second;
  const Font& f = current_.fonts[size_t(font)];
  for (size_t i = 0; i < original_.fonts.size(); ++i) {
    if (fontKey(original_.fonts[i]) == fontKey(f)) {
      return fontMap_[font] = i < 4 ? int(i) : int(i) + 1;
    }
  }
  // The file has no font 4: the index after four fonts is 5.
  const int index = fontRecords_ < 4 ? fontRecords_ : fontRecords_ + 1;
  ++fontRecords_;
  newFonts_.push_back(recordBytes(rec::kFont, fontBody(f)));
  return fontMap_[font] = index;
}

int Updater::fileXf(int xf) {
  const int count = int(original_.xfs.size());
  // An original model format that is not a style keeps its index.
  if (xf >= 0 && xf < count && !original_.xfs[size_t(xf)].isStyle) return xf;
  // The default format of a new cell is the workbook's default cell format.
  if (xf <= 0 && count > 15 && !original_.xfs[15].isStyle) return 15;
  // Any other format is added once: first its number format if the file lacks it, then its XF
  // record, whose index follows the original ones. With 30 original XFs the first added format is
  // 30 and the second 31.
  if (auto it = xfMap_.find(xf); it != xfMap_.end()) return it->second;
  const Xf format =
      xf >= 0 && xf < int(current_.xfs.size()) ? current_.xfs[size_t(xf)] : current_.xfs.at(0);
  const auto code = current_.formats.find(format.formatIndex);
  if (code != current_.formats.end() && !formatIds_.count(format.formatIndex)) {
    Body b;
    b.u16(unsigned(format.formatIndex)).string(code->second, 2);
    newFormats_.push_back(recordBytes(rec::kFormat, b.bytes()));
    formatIds_.insert(format.formatIndex);
  }
  // Throws once original and added XFs together reach 4050, before a record past that count is
  // queued.
  if (count + int(newXfs_.size()) >= kXlsMaxXfRecords) {
    throw Unwritable(QStringLiteral("the workbook has more cell formats than an .xls holds"));
  }
  newXfs_.push_back(recordBytes(rec::kXf, xfBody(format, fileFont(format.fontIndex), false)));
  return xfMap_[xf] = count + int(newXfs_.size()) - 1;
}

// Sheet numbers in the globals follow the tab order: when sheets are added before others,
// the numbers that EXTERNSHEET, NAME, TABID and the internal SUPBOOK hold are brought along.
void Updater::remapSheets(const Rec& r, QByteArray& record) {
  // body points past the four-byte header of the copy in record, and changes go only into that
  // copy.
  auto* body = reinterpret_cast<uint8_t*>(record.data()) + 4;
  auto set16 = [&](uint32_t at, unsigned v) {
    body[at] = uint8_t(v & 0xFF);
    body[at + 1] = uint8_t(v >> 8);
  };
  const int total = int(current_.sheets.size());
  // For the four-byte SUPBOOK carrying this marker, the first field is set to the new sheet count.
  if (r.id == rec::kSupBook && r.size == 4 && le16(body + 2) == 0x0401) {
    set16(0, unsigned(total));
  } else if (r.id == rec::kName && r.size >= 10 && reordered_) {
    // The sheet number at byte 8 is one-based and only values from 1 up are moved: if old sheet 1
    // now sits at tab 0, a NAME holding 2 is rewritten to 1.
    const int itab = le16(body + 8);
    if (itab > 0 && itab <= int(newIndexOf_.size())) set16(8, unsigned(newIndexOf_[itab - 1] + 1));
  } else if (r.id == rec::kPrecision && r.size >= 2) {
    // Precision as displayed, as the workbook now has it.
    if ((le16(body) != 0) != current_.fullPrecision) set16(0, current_.fullPrecision ? 1 : 0);
  } else if (r.id == rec::kWindow1 && r.size >= 18 && !windowPatched_) {
    // The first window is the workbook's; its active tab follows the model.
    windowPatched_ = true;
    // The old active sheet, followed to its new tab, is compared with the model's active sheet.
    // Only when they differ are the active tab at byte 10 and the selected-tab count at byte 14
    // rewritten.
    const int active = original_.activeSheet >= 0 && original_.activeSheet < int(newIndexOf_.size())
                           ? newIndexOf_[size_t(original_.activeSheet)]
                           : -1;
    if (active != current_.activeSheet) {
      set16(10, unsigned(current_.activeSheet));
      set16(14, 1);
    }
    // The tab number at byte 12 moves with its sheet when the order changed.
    const int first = le16(body + 12);
    if (reordered_ && first < int(newIndexOf_.size()))
      set16(12, unsigned(newIndexOf_[size_t(first)]));
  }
}

// Copies the globals one record at a time, replacing or patching the records that depend on the
// sheets, the strings or the added formats. It fills offsetSlots with the position of each new
// sheet's BOUNDSHEET offset field, for run to patch.
QByteArray Updater::writeGlobals(std::vector<uint32_t>& offsetSlots) {
  RecordWriter out;
  // Added FONT, FORMAT and XF records go right after the last record of their kind; a workbook
  // without FORMAT records gets its new ones after the last font.
  uint32_t lastFont = 0, lastFormat = 0, lastXf = 0;
  for (size_t i = 0; i < globals_.size(); ++i) {
    if (globals_[i].id == rec::kFont) lastFont = uint32_t(i);
    if (globals_[i].id == rec::kFormat) lastFormat = uint32_t(i);
    if (globals_[i].id == rec::kXf) lastXf = uint32_t(i);
  }
  if (!lastFormat) lastFormat = lastFont;
  bool sheetsWritten = false;
  bool sstSeen = false;
  int selfSupBook = -1, supBooks = 0;
  uint32_t sstStart = 0, oldSstStart = 0;
  std::vector<SstPosition> added;
  offsetSlots.assign(current_.sheets.size(), 0);
  for (size_t i = 0; i < globals_.size(); ++i) {
    const Rec& r = globals_[i];
    // All BOUNDSHEETs are written at the first one's place, in the new tab order, and the later
    // ones are skipped.
    if (r.id == rec::kBoundSheet) {
      if (sheetsWritten) continue;
      sheetsWritten = true;
      for (size_t s = 0; s < current_.sheets.size(); ++s) {
        const Sheet& sheet = current_.sheets[s];
        const int source = sources_[s];
        QByteArray record;
        if (source >= 0) {
          const Bound& b = bounds_[size_t(source)];
          const Sheet& before = original_.sheets[size_t(source)];
          // An unchanged sheet keeps its record byte for byte. A sheet whose name or visibility
          // changed is rebuilt with its old offset and its old byte 5.
          if (before.name == sheet.name && before.visibility == sheet.visibility) {
            record = stream_.whole(b.record);
          } else {
            Body body;
            body.u32(b.offset).u8(unsigned(sheet.visibility)).u8(stream_.body(b.record)[5]);
            body.string(sheet.name, 1);
            record = recordBytes(rec::kBoundSheet, body.bytes());
          }
        } else {
          // An added sheet's offset stays zero until run patches it.
          Body body;
          body.u32(0).u8(unsigned(sheet.visibility)).u8(0).string(sheet.name, 1);
          record = recordBytes(rec::kBoundSheet, body.bytes());
        }
        offsetSlots[s] = out.pos() + 4;
        out.raw(record);
      }
      continue;
    }
    // SUPBOOK records are counted so that EXTERNSHEET entries can recognise the workbook's own one
    // by its position.
    if (r.id == rec::kSupBook) {
      if (r.size == 4 && le16(stream_.body(r) + 2) == 0x0401) selfSupBook = supBooks;
      ++supBooks;
    }
    // A file without an SST gets one just before its EOF once any string has been added.
    if (r.id == rec::kEof && !sstSeen && strings_.size() > 0) {
      writeSharedStrings(out, strings_, newReferences_);
    }
    if (r.id == rec::kSst) {
      sstSeen = true;
      oldSstStart = r.offset;
      sstStart = out.pos();
      std::vector<Rec> parts{r};
      while (i + 1 < globals_.size() && globals_[i + 1].id == rec::kContinue) {
        parts.push_back(globals_[++i]);
      }
      // With no strings added, the table and its CONTINUE records are copied unchanged.
      if (strings_.size() == originalStringCount_) {
        for (const Rec& part : parts) out.raw(stream_.whole(part));
        continue;
      }
      std::vector<QByteArray> bodies;
      for (const Rec& part : parts) bodies.push_back(stream_.bodyBytes(part));
      if (bodies[0].size() < 8) throw Malformed(QStringLiteral("the SST record is too short"));
      const auto [endPart, endPos] = endOfStrings(bodies, originalStringCount_);
      auto* p = reinterpret_cast<uint8_t*>(bodies[0].data());
      // The reference total grows by the new references, and the unique count becomes the full
      // table size.
      const uint32_t total = le32(p) + newReferences_;
      const uint32_t unique = uint32_t(strings_.size());
      for (int b = 0; b < 4; ++b) {
        p[b] = uint8_t(total >> (8 * b));
        p[4 + b] = uint8_t(unique >> (8 * b));
      }
      // The old strings stay where they are; the new ones go on from the end of the last one.
      for (size_t k = 0; k < endPart; ++k) out.record(parts[k].id, bodies[k]);
      // Bytes in this part after the last old string, and any later parts, are not written;
      // SstWriter goes on from that point.
      SstWriter more(out, parts[endPart].id, bodies[endPart].left(endPos));
      for (size_t k = originalStringCount_; k < strings_.size(); ++k) {
        added.push_back(more.add(strings_[k]));
      }
      more.finish();
      continue;
    }
    if (r.id == rec::kExtSst && sstSeen && r.size >= 2) {
      // The index's positions move with the table; new strings get buckets of their own.
      QByteArray body = stream_.bodyBytes(r);
      auto* p = reinterpret_cast<uint8_t*>(body.data());
      const uint32_t perBucket = std::max<uint32_t>(1, le16(p));
      uint32_t buckets = 0;
      // Each bucket is eight bytes: a 32-bit stream position, which moves by as much as the SST
      // did, followed by a 16-bit offset within the record, which is kept.
      for (qsizetype at = 2; at + 8 <= body.size(); at += 8, ++buckets) {
        const uint32_t moved = le32(p + at) - oldSstStart + sstStart;
        for (int b = 0; b < 4; ++b) p[at + b] = uint8_t(moved >> (8 * b));
      }
      // A new bucket starts at each added string whose index is a multiple of perBucket beyond the
      // existing buckets. With 8 per bucket, 10 buckets and 75 old strings, new strings 80 and 88
      // start buckets 10 and 11. Adding stops once another bucket would pass the record limit.
      for (size_t k = originalStringCount_; k < strings_.size(); ++k) {
        if (k % perBucket != 0 || k / perBucket < buckets) continue;
        if (body.size() + 8 > kMaxRecordBody) break;
        const SstPosition& pos = added[k - originalStringCount_];
        Body bucket;
        bucket.u32(pos.streamOffset).u16(pos.recordOffset).u16(0);
        body.append(bucket.bytes());
      }
      out.record(rec::kExtSst, body);
      continue;
    }
    QByteArray record = stream_.whole(r);
    // Each XTI is six bytes: the SUPBOOK index, then the first and last sheet. Only entries naming
    // the workbook's own SUPBOOK are moved, and negative or out-of-range sheet numbers stay.
    if (r.id == rec::kExternSheet && reordered_ && r.size >= 2) {
      auto* body = reinterpret_cast<uint8_t*>(record.data()) + 4;
      const int count = le16(body);
      for (int x = 0; x < count && 2 + 6 * x + 6 <= r.size; ++x) {
        uint8_t* xti = body + 2 + 6 * x;
        if (le16(xti) != selfSupBook) continue;
        for (int e = 0; e < 2; ++e) {
          const int16_t tab = int16_t(le16(xti + 2 + 2 * e));
          if (tab < 0 || tab >= int(newIndexOf_.size())) continue;
          const unsigned moved = unsigned(newIndexOf_[size_t(tab)]);
          xti[2 + 2 * e] = uint8_t(moved & 0xFF);
          xti[3 + 2 * e] = uint8_t(moved >> 8);
        }
      }
    } else if (r.id == rec::kTabId && current_.sheets.size() != bounds_.size()) {
      // With sheets added or the count changed, each old sheet keeps its TABID entry and each
      // added sheet gets an id after the largest one: ids 1, 2, 3 plus an added sheet give 4.
      const uint8_t* p = stream_.body(r);
      std::vector<unsigned> ids(current_.sheets.size(), 0);
      unsigned next = 0;
      for (uint32_t at = 0; at + 2 <= r.size; at += 2)
        next = std::max<unsigned>(next, le16(p + at));
      for (size_t s = 0; s < current_.sheets.size(); ++s) {
        const int source = sources_[s];
        ids[s] = source >= 0 && uint32_t(2 * source + 2) <= r.size ? le16(p + 2 * source) : ++next;
      }
      Body b;
      for (unsigned tab : ids) b.u16(tab);
      record = recordBytes(rec::kTabId, b.bytes());
    } else {
      remapSheets(r, record);
    }
    out.raw(record);
    // The queued records follow the copied record they belong after.
    if (i == lastFont) {
      for (const QByteArray& f : newFonts_) out.raw(f);
    }
    if (i == lastFormat) {
      for (const QByteArray& f : newFormats_) out.raw(f);
    }
    if (i == lastXf) {
      for (const QByteArray& x : newXfs_) out.raw(x);
    }
  }
  return out.bytes();
}

// Reads the globals and plans the sheet order, then takes each original substream from
// originalSheet and writes the added worksheets. The globals come next, then every substream.
QByteArray Updater::run() {
  readGlobals();
  planSheetOrder();
  // Sheets first, so that the globals know the strings and formats the edits add.
  std::vector<SheetStream> originals(bounds_.size());
  for (size_t j = 0; j < bounds_.size(); ++j) {
    if (bounds_[j].hasSubstream) originals[j] = originalSheet(j);
  }
  std::vector<SheetStream> added(current_.sheets.size());
  const SheetContext context{[this](int xf) { return fileXf(xf); },
                             [this](const QString& text) { return sharedString(text); }};
  for (size_t s = 0; s < current_.sheets.size(); ++s) {
    if (sources_[s] >= 0) continue;
    if (current_.sheets[s].type != SheetType::Worksheet) {
      throw Unwritable(
          QStringLiteral("the added sheet \"%1\" is not a worksheet").arg(current_.sheets[s].name));
    }
    added[s] = writeWorksheet(current_.sheets[s], context);
  }
  std::vector<uint32_t> slots;
  RecordWriter out;
  out.raw(writeGlobals(slots));
  // The sheets keep the order of their substreams; added sheets follow them.
  std::vector<size_t> order;
  for (size_t j = 0; j < bounds_.size(); ++j) order.push_back(j);
  // The stable sort on the old offsets keeps the substreams in the file's order even when tabs
  // move; each one patches the slot of its sheet's new tab.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return bounds_[a].offset < bounds_[b].offset; });
  for (size_t j : order) {
    const size_t s = size_t(newIndexOf_[j]);
    // A sheet without a substream keeps the offset it had.
    if (!bounds_[j].hasSubstream) {
      out.patch32(slots[s], bounds_[j].offset);
      continue;
    }
    out.patch32(slots[s], out.pos());
    originals[j].rebase(out.pos());
    out.raw(originals[j].bytes);
  }
  for (size_t s = 0; s < current_.sheets.size(); ++s) {
    if (sources_[s] >= 0) continue;
    out.patch32(slots[s], out.pos());
    added[s].rebase(out.pos());
    out.raw(added[s].bytes);
  }
  return out.bytes();
}

}  // namespace update

// Parses the compound file, replaces its Workbook stream with the updated and padded one, and
// writes the tree back. A missing Workbook stream, or one that is a storage, throws.
QByteArray updateXls(const QByteArray& file, const Workbook& original, const Workbook& current,
                     const std::vector<int>& sources) {
  CompoundFile container(file);
  CompoundNode root = container.readTree();
  CompoundNode* workbook = root.child(QStringLiteral("Workbook"));
  if (!workbook || workbook->storage) {
    throw Unwritable(QStringLiteral("the file holds no Excel 97-2003 workbook stream"));
  }
  workbook->data =
      paddedWorkbookStream(update::Updater(workbook->data, original, current, sources).run());
  return writeCompoundFile(root);
}

}  // namespace excel::xls
