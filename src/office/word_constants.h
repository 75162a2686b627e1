// Word's named constants, with the values Word's type library gives them.
#pragma once

namespace office::word {

enum WdBorderType {
  wdBorderTop = -1,
  wdBorderLeft = -2,
  wdBorderBottom = -3,
  wdBorderRight = -4,
  wdBorderHorizontal = -5,
  wdBorderVertical = -6,
};

enum WdLineStyle {
  wdLineStyleNone = 0,
  wdLineStyleSingle = 1,
  wdLineStyleDot = 2,
  wdLineStyleDashSmallGap = 3,
  wdLineStyleDashLargeGap = 4,
  wdLineStyleDashDot = 5,
  wdLineStyleDashDotDot = 6,
  wdLineStyleDouble = 7,
  wdLineStyleTriple = 8,
};

enum WdLineWidth {
  wdLineWidth025pt = 2,
  wdLineWidth050pt = 4,
  wdLineWidth075pt = 6,
  wdLineWidth100pt = 8,
  wdLineWidth150pt = 12,
  wdLineWidth225pt = 18,
  wdLineWidth300pt = 24,
  wdLineWidth450pt = 36,
  wdLineWidth600pt = 48,
};

enum WdParagraphAlignment {
  wdAlignParagraphLeft = 0,
  wdAlignParagraphCenter = 1,
  wdAlignParagraphRight = 2,
  wdAlignParagraphJustify = 3,
  wdAlignParagraphDistribute = 4,
};

enum WdCellVerticalAlignment {
  wdCellAlignVerticalTop = 0,
  wdCellAlignVerticalCenter = 1,
  wdCellAlignVerticalBottom = 3,
};

enum WdRowHeightRule { wdRowHeightAuto = 0, wdRowHeightAtLeast = 1, wdRowHeightExactly = 2 };

enum WdPreferredWidthType {
  wdPreferredWidthAuto = 1,
  wdPreferredWidthPercent = 2,
  wdPreferredWidthPoints = 3,
};

enum WdAutoFitBehavior { wdAutoFitFixed = 0, wdAutoFitContent = 1, wdAutoFitWindow = 2 };

enum WdLineSpacing {
  wdLineSpaceSingle = 0,
  wdLineSpace1pt5 = 1,
  wdLineSpaceDouble = 2,
  wdLineSpaceAtLeast = 3,
  wdLineSpaceExactly = 4,
  wdLineSpaceMultiple = 5,
};

enum WdReplace { wdReplaceNone = 0, wdReplaceOne = 1, wdReplaceAll = 2 };

enum WdFindWrap { wdFindStop = 0, wdFindContinue = 1, wdFindAsk = 2 };

enum WdAlertLevel { wdAlertsNone = 0, wdAlertsAll = -1, wdAlertsMessageBox = -2 };

enum WdHeaderFooterIndex {
  wdHeaderFooterPrimary = 1,
  wdHeaderFooterFirstPage = 2,
  wdHeaderFooterEvenPages = 3,
};

// What InlineShape.Type reports.
enum WdInlineShapeType {
  wdInlineShapeEmbeddedOLEObject = 1,
  wdInlineShapeLinkedOLEObject = 2,
  wdInlineShapePicture = 3,
  wdInlineShapeLinkedPicture = 4,
  wdInlineShapeOLEControlObject = 5,
  wdInlineShapeHorizontalLine = 6,
  wdInlineShapeChart = 12,
  wdInlineShapeDiagram = 13,
  wdInlineShapeLockedCanvas = 14,
  wdInlineShapeSmartArt = 15,
};

// How Selection.PasteAndFormat formats what it pastes (the ones the embedded Word knows).
enum WdRecoveryType {
  wdPasteDefault = 0,
  wdTableOriginalFormatting = 12,
  wdFormatOriginalFormatting = 16,
};

constexpr int wdToggle = 9999998;
constexpr int wdUndefined = 9999999;
constexpr int wdDialogFileOpen = 80;

}  // namespace office::word
