#include "tools/unlink_fields.h"

#include "office/rejected.h"

namespace tools {

namespace ow = office::word;

int UnlinkAllFields(panel::Ui& ui, ow::Application& word) {
  int unlinked = 0;
  ow::FieldsRef fields;
  office::SkipRejected([&] { fields = word.ActiveDocument()->Fields(); });

  // An unlinked field leaves the collection, and the fields nested in its result leave with it:
  // the walk asks for the field at its place each time and moves on only past a field that stays
  // (one Word refused to unlink), so no field is skipped and none is visited twice.
  // Without a document there is nothing to walk, and the message comes all the same.
  int next = 1;
  while (fields) {
    int count = 0;
    if (!office::SkipRejected([&] { count = fields->Count(); }) || next > count) break;
    bool done = false;
    office::SkipRejected([&] {
      fields->Item(next)->Unlink();
      done = true;
    });
    if (done) {
      ++unlinked;
    } else {
      ++next;
    }
  }
  ui.ShowMessage(QStringLiteral("完成! 共删除%1处链接.").arg(unlinked));
  return unlinked;
}

}  // namespace tools
