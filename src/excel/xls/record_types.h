// The BIFF record types that the .xls reader, the writer of new workbooks and the in-place
// writer act on, by the names the file format documentation gives them, in order of their
// numbers.
#pragma once

#include <cstdint>

namespace excel::xls::rec {

constexpr uint16_t kFormula = 0x0006;           // FORMULA
constexpr uint16_t kBof2 = 0x0009;              // BOF of BIFF2
constexpr uint16_t kEof = 0x000A;               // EOF
constexpr uint16_t kCalcCount = 0x000C;         // CALCCOUNT
constexpr uint16_t kCalcMode = 0x000D;          // CALCMODE
constexpr uint16_t kPrecision = 0x000E;         // PRECISION
constexpr uint16_t kRefMode = 0x000F;           // REFMODE
constexpr uint16_t kDelta = 0x0010;             // DELTA
constexpr uint16_t kIteration = 0x0011;         // ITERATION
constexpr uint16_t kProtect = 0x0012;           // PROTECT
constexpr uint16_t kPassword = 0x0013;          // PASSWORD
constexpr uint16_t kExternSheet = 0x0017;       // EXTERNSHEET
constexpr uint16_t kName = 0x0018;              // NAME
constexpr uint16_t kWindowProtect = 0x0019;     // WINDOWPROTECT
constexpr uint16_t kSelection = 0x001D;         // SELECTION
constexpr uint16_t kDateMode = 0x0022;          // DATEMODE
constexpr uint16_t kPrintHeaders = 0x002A;      // PRINTHEADERS
constexpr uint16_t kPrintGridlines = 0x002B;    // PRINTGRIDLINES
constexpr uint16_t kFilePass = 0x002F;          // FILEPASS
constexpr uint16_t kFont = 0x0031;              // FONT
constexpr uint16_t kContinue = 0x003C;          // CONTINUE
constexpr uint16_t kWindow1 = 0x003D;           // WINDOW1
constexpr uint16_t kBackup = 0x0040;            // BACKUP
constexpr uint16_t kPane = 0x0041;              // PANE
constexpr uint16_t kCodePage = 0x0042;          // CODEPAGE
constexpr uint16_t kDefColWidth = 0x0055;       // DEFCOLWIDTH
constexpr uint16_t kWriteAccess = 0x005C;       // WRITEACCESS
constexpr uint16_t kSaveRecalc = 0x005F;        // SAVERECALC
constexpr uint16_t kColInfo = 0x007D;           // COLINFO
constexpr uint16_t kGuts = 0x0080;              // GUTS
constexpr uint16_t kWsBool = 0x0081;            // WSBOOL
constexpr uint16_t kGridSet = 0x0082;           // GRIDSET
constexpr uint16_t kHCenter = 0x0083;           // HCENTER
constexpr uint16_t kVCenter = 0x0084;           // VCENTER
constexpr uint16_t kBoundSheet = 0x0085;        // BOUNDSHEET
constexpr uint16_t kCountry = 0x008C;           // COUNTRY
constexpr uint16_t kHideObj = 0x008D;           // HIDEOBJ
constexpr uint16_t kStandardWidth = 0x0099;     // STANDARDWIDTH
constexpr uint16_t kFnGroupCount = 0x009C;      // FNGROUPCOUNT
constexpr uint16_t kSetup = 0x00A1;             // SETUP
constexpr uint16_t kMulRk = 0x00BD;             // MULRK
constexpr uint16_t kMulBlank = 0x00BE;          // MULBLANK
constexpr uint16_t kMms = 0x00C1;               // MMS
constexpr uint16_t kRString = 0x00D6;           // RSTRING
constexpr uint16_t kDbCell = 0x00D7;            // DBCELL
constexpr uint16_t kBookBool = 0x00DA;          // BOOKBOOL
constexpr uint16_t kXf = 0x00E0;                // XF
constexpr uint16_t kInterfaceHdr = 0x00E1;      // INTERFACEHDR
constexpr uint16_t kInterfaceEnd = 0x00E2;      // INTERFACEEND
constexpr uint16_t kMergedCells = 0x00E5;       // MERGEDCELLS
constexpr uint16_t kSst = 0x00FC;               // SST
constexpr uint16_t kLabelSst = 0x00FD;          // LABELSST
constexpr uint16_t kExtSst = 0x00FF;            // EXTSST
constexpr uint16_t kTabId = 0x013D;             // TABID
constexpr uint16_t kUsesElfs = 0x0160;          // USESELFS
constexpr uint16_t kDsf = 0x0161;               // DSF
constexpr uint16_t kSupBook = 0x01AE;           // SUPBOOK
constexpr uint16_t kProt4Rev = 0x01AF;          // PROT4REV
constexpr uint16_t kRefreshAll = 0x01B7;        // REFRESHALL
constexpr uint16_t kProt4RevPass = 0x01BC;      // PROT4REVPASS
constexpr uint16_t kDimensions = 0x0200;        // DIMENSIONS
constexpr uint16_t kBlank = 0x0201;             // BLANK
constexpr uint16_t kNumber = 0x0203;            // NUMBER
constexpr uint16_t kLabel = 0x0204;             // LABEL
constexpr uint16_t kBoolErr = 0x0205;           // BOOLERR
constexpr uint16_t kString = 0x0207;            // STRING
constexpr uint16_t kRow = 0x0208;               // ROW
constexpr uint16_t kBof3 = 0x0209;              // BOF of BIFF3
constexpr uint16_t kIndex = 0x020B;             // INDEX
constexpr uint16_t kArray = 0x0221;             // ARRAY
constexpr uint16_t kDefaultRowHeight = 0x0225;  // DEFAULTROWHEIGHT
constexpr uint16_t kTable = 0x0236;             // TABLE
constexpr uint16_t kWindow2 = 0x023E;           // WINDOW2
constexpr uint16_t kRk = 0x027E;                // RK
constexpr uint16_t kStyle = 0x0293;             // STYLE
constexpr uint16_t kBof4 = 0x0409;              // BOF of BIFF4
constexpr uint16_t kFormat = 0x041E;            // FORMAT
constexpr uint16_t kSharedFormula = 0x04BC;     // SHRFMLA
constexpr uint16_t kBof = 0x0809;               // BOF of BIFF5 and BIFF8

}  // namespace excel::xls::rec
