// How the program gets an Excel: its own embedded one, working directly on the files.
//
// create() starts a new, private instance, as creating "excel.application" does: nothing else
// sees its workbooks. The program-wide instance stands for the Excel the user runs: the front
// end starts it when the user opens a workbook in the program, and the operations that attach
// to "the running Excel" get it through running(). Single-threaded, like Excel's own
// apartment: call these from the user-interface thread.
#pragma once

#include "office/excel.h"

namespace excel {

class EmbeddedExcel {
 public:
  // A new instance with no workbooks.
  static office::excel::ApplicationRef create();
  // The program-wide instance, started when none runs yet.
  static office::excel::ApplicationRef start();
  // The program-wide instance. Throws Rejected when it has not been started, as attaching to
  // Excel fails when none runs.
  static office::excel::ApplicationRef running();
  // Opens a workbook held in memory (an object embedded in a document) in `app` as its active
  // workbook, named `name` in Workbooks and in errors; it has no file (its Path is empty). The
  // bytes are an .xlsx/.xlsm package, an .xls workbook, or the compound file Office wraps an
  // embedded object in, holding either (a "Package" stream with the package, or a "Workbook"
  // stream). Rejected (FileNotOpened) when they cannot be read; nothing is opened then.
  static office::excel::WorkbookRef openBytes(const office::excel::ApplicationRef& app,
                                              const QByteArray& bytes, const QString& name);
  // Ends the program-wide instance (its workbooks close without saving).
  static void shutdown();
};

}  // namespace excel
