#pragma once
// "请选择标签": the user picks one of his labels on the label platform. The departments and classes that
// hold labels form a tree with the number of labels in each; the labels of the selected class show as
// thumbnails, which at most five workers fetch in the background while the dialog is open.

#include <QDialog>
#include <QIcon>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/dialog/message_boxes.h"
#include "gui/kernel/client_source.h"
#include "gui/kernel/kernel_dialogs.h"
#include "gui/kernel/label_picker/label_catalog.h"
#include "gui/kernel/label_picker/thumb_queue.h"
#include "platform/window/send_channel.h"

class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct HttpPostResult;

namespace kest::gui {

class CLabelListDlg : public QDialog {
 public:
  static constexpr int kMaxThumbWorkers = 5;

  // Fetches the user's labels behind the waiting dialog before it returns.
  explicit CLabelListDlg(ClientSource client = {}, MessageBoxes& messages = StandardMessageBoxes(),
                         QWidget* parent = nullptr);
  // Waits for the thumbnail workers, which stop after the download they are in.
  ~CLabelListDlg() override;

  // The chosen label, and the class selected last, after OK.
  const LabelChoice& Result() const { return result_; }
  // Ending the dialog stops the thumbnail workers: no picture is handed over after it.
  void done(int result) override;
  int ThumbnailWorkers() const { return queue_.Workers(); }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  void OnInitDialog();
  void OnBnClickedRefresh();
  void OnBnClickedOk();
  void OnMyLabelsLoaded(const HttpPostResult& result);
  void OnThumbLoaded(const std::u16string& labelId, const QImage& thumbnail);
  void FillTree();
  // Lists the labels of the item's class, queueing the thumbnails not asked for yet; a department or
  // no item lists nothing.
  void ShowClassLabels(QTreeWidgetItem* item);
  void StartThumbWorkers();
  void StopThumbWorkers();
  void JoinFinishedWorkers();

  ClientSource client_;
  MessageBoxes& messages_;
  QTreeWidget* tree_;
  QListWidget* list_;
  QPushButton* refresh_;
  std::vector<QIcon> thumbnails_;  // 0: the placeholder
  QIcon classIcon_;
  QIcon departmentIcon_;
  LabelCatalog catalog_;
  std::map<std::u16string, int> thumbnailIndexes_;  // by label id; 0 while queued or after a failure
  LabelChoice result_;
  ThumbQueue queue_;
  kest::window::SendChannel channel_;
  std::vector<Worker> workers_;
};

// Runs the picker modally: true with its result after OK.
bool RunLabelPicker(const ClientSource& client, MessageBoxes& messages, LabelChoice& choice);

}  // namespace kest::gui
