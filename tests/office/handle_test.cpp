// Empty handles of the Word and Excel surfaces: safe to hold, copy and test, and a call through
// one is rejected as Visual Basic rejects a call through Nothing (error 91, naming the object).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "excel/embedded_excel.h"
#include "office/excel.h"
#include "office/rejected.h"
#include "office/word.h"
#include "word_fixture.h"

namespace ow = office::word;
namespace oe = office::excel;

namespace {

struct EmptyCall {
  const char* object;
  std::function<void()> call;
};

// A call of one member through an empty handle of the given type.
template <class Handle, class Member>
EmptyCall Through(Member member) {
  return {Handle::objectName(), [member] {
            const Handle empty;
            member(empty);
          }};
}

void ExpectRejectedAsNothing(const EmptyCall& c) {
  SCOPED_TRACE(c.object);
  try {
    c.call();
    ADD_FAILURE() << "no rejection";
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), office::RejectCode::ObjectNotSet);
    EXPECT_EQ(e.member(), QString::fromLatin1(c.object));
    EXPECT_EQ(e.description(),
              QString::fromLatin1(c.object) +
                  QStringLiteral(": Object variable or With block variable not set"));
    EXPECT_FALSE(e.namesFile());
  }
}

}  // namespace

TEST(EmptyHandle, EveryWordHandleRejectsACallWithError91NamingTheObject) {
  const std::vector<EmptyCall> calls = {
      Through<ow::ApplicationRef>([](auto& h) { h->Documents(); }),
      Through<ow::BorderRef>([](auto& h) { h->LineStyle(); }),
      Through<ow::BordersRef>([](auto& h) { h->Item(ow::wdBorderTop); }),
      Through<ow::BuildingBlockRef>([](auto& h) { h->Name(); }),
      Through<ow::BuildingBlockEntriesRef>([](auto& h) { h->Count(); }),
      Through<ow::CellRef>([](auto& h) { h->Range(); }),
      Through<ow::CellsRef>([](auto& h) { h->Count(); }),
      Through<ow::ColumnRef>([](auto& h) { h->Select(); }),
      Through<ow::ColumnsRef>([](auto& h) { h->Item(1); }),
      Through<ow::DocumentRef>([](auto& h) { h->Tables(); }),
      Through<ow::DocumentsRef>([](auto& h) { h->Count(); }),
      Through<ow::FindRef>([](auto& h) { h->Execute(); }),
      Through<ow::FontRef>([](auto& h) { h->SetBold(ow::wdToggle); }),
      Through<ow::PageSetupRef>([](auto& h) { h->PageWidth(); }),
      Through<ow::ParagraphRef>([](auto& h) { h->Range(); }),
      Through<ow::ParagraphFormatRef>([](auto& h) { h->SetAlignment(1); }),
      Through<ow::ParagraphsRef>([](auto& h) { h->Count(); }),
      Through<ow::RangeRef>([](auto& h) { h->Text(); }),
      Through<ow::ReplacementRef>([](auto& h) { h->ClearFormatting(); }),
      Through<ow::RowRef>([](auto& h) { h->Delete(); }),
      Through<ow::RowsRef>([](auto& h) { h->Count(); }),
      Through<ow::SectionRef>([](auto& h) { h->PageSetup(); }),
      Through<ow::SectionsRef>([](auto& h) { h->Count(); }),
      Through<ow::SelectionRef>([](auto& h) { h->Range(); }),
      Through<ow::StyleRef>([](auto& h) { h->Name(); }),
      Through<ow::StylesRef>([](auto& h) { h->Item(QStringLiteral("Normal")); }),
      Through<ow::TableRef>([](auto& h) { h->Rows(); }),
      Through<ow::TablesRef>([](auto& h) { h->Item(1); }),
      Through<ow::TabStopsRef>([](auto& h) { h->ClearAll(); }),
      Through<ow::TemplateRef>([](auto& h) { h->BuildingBlockEntries(); }),
      Through<ow::TemplatesRef>([](auto& h) { h->Count(); }),
      Through<ow::WindowRef>([](auto& h) { h->SetDocumentMap(true); }),
      // Dereferencing is a call too: an operation that takes the object by reference.
      Through<ow::SelectionRef>([](auto& h) { (void)*h; }),
  };
  for (const EmptyCall& c : calls) ExpectRejectedAsNothing(c);
}

TEST(EmptyHandle, EveryExcelHandleRejectsACallWithError91NamingTheObject) {
  const std::vector<EmptyCall> calls = {
      Through<oe::ApplicationRef>([](auto& h) { h->Workbooks(); }),
      Through<oe::AreasRef>([](auto& h) { h->Count(); }),
      Through<oe::BordersRef>([](auto& h) { h->LineStyle(); }),
      Through<oe::FontRef>([](auto& h) { h->SetBold(true); }),
      Through<oe::RangeRef>([](auto& h) { h->Value(); }),
      Through<oe::SheetsRef>([](auto& h) { h->Item(1); }),
      Through<oe::WorkbookRef>([](auto& h) { h->Save(); }),
      Through<oe::WorkbooksRef>([](auto& h) { h->Count(); }),
      Through<oe::WorksheetRef>([](auto& h) { h->Cells(1, 1); }),
  };
  for (const EmptyCall& c : calls) ExpectRejectedAsNothing(c);
}

TEST(EmptyHandle, IsSafeToHoldCopyCompareAndTest) {
  const ow::TableRef empty;
  const ow::TableRef copy = empty;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(copy == nullptr);
  EXPECT_TRUE(copy == empty);
  EXPECT_EQ(empty.get(), nullptr);
  // The forgiving operations skip a call through it like any other rejected call.
  EXPECT_FALSE(office::SkipRejected([&] { copy->Rows()->Count(); }));
  bool reached = false;
  EXPECT_FALSE(office::SkipRejected([&] {
    copy->Cell(1, 1)->Range()->Text();
    reached = true;
  }));
  EXPECT_FALSE(reached);
}

TEST(EmptyHandle, AFilledHandleCallsThroughAndASelectionServesAsARange) {
  auto w = word_test::OpenBody(testing_support::TableGrid({"a|b"}) + testing_support::P(""));
  ow::TableRef table;
  EXPECT_FALSE(table);
  table = w->doc->Tables()->Item(1);
  ASSERT_TRUE(table);
  EXPECT_FALSE(table == nullptr);
  EXPECT_EQ(table->Cell(1, 2)->Range()->Text(), QStringLiteral("b\r\a"));
  const ow::SelectionRef selection = w->app->Selection();
  const ow::RangeRef asRange = selection;
  EXPECT_EQ(asRange.get(), selection.get());
  EXPECT_EQ(asRange->Start(), selection->Start());
  table = nullptr;
  EXPECT_FALSE(table);
}

TEST(EmptyHandle, AClosedWorkbooksHandlesStayDisconnectedNotEmpty) {
  // A handle of a closed workbook is not Nothing: Excel answers it with "disconnected".
  const oe::ApplicationRef excel = excel::EmbeddedExcel::create();
  const oe::WorkbookRef book = excel->Workbooks()->Add();
  const oe::RangeRef cell = book->Sheets()->Item(1)->Cells(1, 1);
  book->Close(false);
  ASSERT_TRUE(cell);
  try {
    cell->Value();
    ADD_FAILURE() << "a closed workbook's range answered";
  } catch (const office::Rejected& e) {
    EXPECT_EQ(e.code(), oe::kDisconnected);
  }
}
