/*
 * Loads the user's label list behind a modal waiting dialog, shows it as a tree, and lists the
 * current class's labels with their thumbnails. A refresh leads through OnMyLabelsLoaded and
 * FillTree to a change of the current tree item, which makes ShowClassLabels rebuild the list and
 * queue the ids it has not met. Worker threads take those ids and send each picture back to
 * OnThumbLoaded, which rebuilds the list again. The workers share only the queue and the channel
 * with the dialog; catalog, icons and widgets stay on the dialog's thread, so they need no lock.
 * The workers must be stopped before they are joined.
 */
#include "gui/kernel/label_picker/label_list_dlg.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <mutex>
#include <system_error>

#include "common/image/image_helpers.h"
#include "common/label_platform/data_service.h"
#include "gui/dialog/dialog_buttons.h"
#include "gui/dialog/tree_images.h"
#include "gui/kernel/label_picker/label_thumb_worker.h"
#include "platform/gfx/qt_image.h"
#include "ui/windows/loading_dialog.h"

namespace kest::gui {
namespace {

constexpr int kPlaceholderBitmap = 13556;
constexpr int kItemRole = Qt::UserRole;
const QColor kThumbnailMask(1, 1, 1);

// Pixels that equal the key exactly become transparent. With the key (1, 1, 1), the pure black
// frame of a thumbnail (0, 0, 0) stays visible.
QPixmap Masked(const QImage& image, const QColor& key) {
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
  return pixmap;
}

// The conversion gives an image of its own, so the result outlives the local bitmap. An id that
// yields no image gives a null QImage.
QImage ResourceImage(int id) {
  const kest::gfx::Bitmap bitmap = LoadBitmapResource(id);
  const QImage* image = kest::gfx::QtImageOf(bitmap);
  return image != nullptr ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

// What the label-list worker is given: it sends its reply, or its failure, to the picker.
struct LabelListTask {
  kest::window::SendChannel picker;
  ClientSource client;
  std::function<void(const HttpPostResult&)> onReply;
  std::function<void()> onFailure;
};

// The absence of a client is not treated as a failure here: it goes to onReply with code -1 and no
// reply body. Only an exception leads to onFailure.
unsigned LoadMyLabelsThread(void* data) {
  auto* task = static_cast<LabelListTask*>(data);
  HttpPostResult result;
  try {
    orvane::DataService* client = ClientOf(task->client);
    result.code = client != nullptr ? client->GetUserLabels(result.body) : -1;
    if (client != nullptr) {
      // The client's message is copied under the client's own lock, as other threads may be using
      // the same client.
      std::lock_guard<std::mutex> guard(client->Lock());
      result.text = client->Message();
    }
  } catch (...) {
    task->picker.Send(task->onFailure);
    return 0;
  }
  // Capturing the local result by reference works because Send blocks until the handler has run.
  task->picker.Send([&] { task->onReply(result); });
  return 0;
}

}  // namespace

CLabelListDlg::CLabelListDlg(ClientSource client, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), client_(std::move(client)), messages_(messages), channel_(this) {
  setWindowTitle(QStringLiteral("请选择标签"));
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("classes"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setFixedWidth(200);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("labels"));
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(kThumbnailSize, kThumbnailSize));
  list_->setGridSize(QSize(kThumbnailSize + 16, kThumbnailSize + 40));
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setFlow(QListView::LeftToRight);
  list_->setWrapping(true);
  list_->setWordWrap(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setMinimumSize(2 * (kThumbnailSize + 16) + 40, kThumbnailSize + 60);

  auto* views = new QHBoxLayout;
  views->addWidget(tree_);
  views->addWidget(list_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(views, 1);
  refresh_ = new QPushButton(QStringLiteral("刷新"), this);
  refresh_->setObjectName(QStringLiteral("refresh"));
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); })->insertWidget(0, refresh_);
  refresh_->setDefault(true);
  resize(680, 380);

  connect(refresh_, &QPushButton::clicked, this, [this] { OnBnClickedRefresh(); });
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { ShowClassLabels(current); });
  // This comes last because the first load already fills the tree and relies on the connection
  // above to update the list.
  OnInitDialog();
}

// Stopping comes before joining: a worker waiting in a blocking send to this thread could never
// finish while this thread waits in join. The join itself is needed because the workers use
// queue_, a member of this object.
CLabelListDlg::~CLabelListDlg() {
  StopThumbWorkers();
  for (Worker& worker : workers_) worker.thread.join();
}

void CLabelListDlg::OnInitDialog() {
  thumbnails_.clear();
  // The placeholder must be the first entry, since index 0 in thumbnailIndexes_ means that no
  // picture has arrived.
  thumbnails_.emplace_back(Masked(ResourceImage(kPlaceholderBitmap), kThumbnailMask));
  classIcon_ = TreeIcon(TreeImage::kClass);
  departmentIcon_ = TreeIcon(TreeImage::kDepartment);
  OnBnClickedRefresh();
}

// The task can live on the stack because DoModal keeps this function waiting while the thread uses
// it. Thumbnails and their indexes survive a refresh, so an id that was queued once is not queued
// again.
void CLabelListDlg::OnBnClickedRefresh() {
  LabelListTask task;
  task.picker = channel_;
  task.client = client_;
  task.onReply = [this](const HttpPostResult& result) { OnMyLabelsLoaded(result); };
  task.onFailure = [this] { messages_.ShowMessage(this, QStringLiteral("获取我的标签失败：网络异常！")); };
  CLoadingDlg waiting(LoadMyLabelsThread, &task, QStringLiteral("正在我的标签列表..."), this);
  waiting.DoModal();
}

void CLabelListDlg::OnMyLabelsLoaded(const HttpPostResult& result) {
  std::u16string message;
  switch (ReadUserLabelsReply(result.body, catalog_, message)) {
    case CatalogReply::kFailed:
      messages_.ShowMessage(this, QString::fromStdU16String(message));
      return;
    case CatalogReply::kNoData:
      return;
    case CatalogReply::kRead:
      FillTree();
      return;
  }
}

void CLabelListDlg::FillTree() {
  tree_->clear();
  std::vector<QTreeWidgetItem*> items;
  // Pre-order guarantees that a parent's item exists before its children, and items has the same
  // numbering as the rows. A department in row 0 is items[0], and a class with parentRow 0 is
  // created under it.
  for (const CatalogTreeRow& row : CatalogTree(catalog_)) {
    QTreeWidgetItem* item = row.parentRow < 0 ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(items[size_t(row.parentRow)]);
    item->setText(0, QString::fromStdU16String(row.text));
    item->setIcon(0, row.classIndex < 0 ? departmentIcon_ : classIcon_);
    item->setData(0, kItemRole, row.classIndex);
    items.push_back(item);
  }
  if (QTreeWidgetItem* first = tree_->topLevelItem(0)) {
    tree_->setCurrentItem(first);
    first->setExpanded(true);
  }
}

// Runs both when the tree selection changes and after each thumbnail arrives. The marked label is
// remembered by its catalog index, read before clear() deletes the items. After a switch to
// another class that index is not listed, so the mark disappears.
void CLabelListDlg::ShowClassLabels(QTreeWidgetItem* item) {
  // The label the user marked stays marked while the list is shown again.
  const QList<QListWidgetItem*> marked = list_->selectedItems();
  const int markedLabel = marked.isEmpty() ? -1 : marked.front()->data(kItemRole).toInt();
  list_->clear();
  if (item == nullptr) return;
  const int classIndex = item->data(0, kItemRole).toInt();
  if (classIndex < 0 || size_t(classIndex) >= catalog_.classes.size()) return;
  const orvane::ClassInfo& shown = catalog_.classes[size_t(classIndex)];
  // The class is recorded even when it has no labels. Selecting a department returns earlier and
  // so keeps the class recorded before.
  result_.classId = shown.id;
  result_.className = shown.name;
  if (catalog_.labels.empty()) return;
  for (const size_t index : LabelsOfClass(catalog_, shown.id)) {
    const orvane::LabelInfo& label = catalog_.labels[index];
    auto found = thumbnailIndexes_.find(label.id);
    if (found == thumbnailIndexes_.end()) {
      queue_.Push(label.id);
      // The entry is made while the picture is still pending, so that rebuilding the list does not
      // queue the id twice. With three new labels, three ids are queued; when the first picture
      // arrives, the list shows it beside two placeholders and queues nothing.
      found = thumbnailIndexes_.emplace(label.id, 0).first;
    }
    auto* row = new QListWidgetItem(thumbnails_[size_t(found->second)], QString::fromStdU16String(label.name), list_);
    row->setData(kItemRole, int(index));
    if (int(index) == markedLabel) row->setSelected(true);
  }
  if (queue_.Size() > 0) StartThumbWorkers();
}

// The limit is applied to the queue's count, not to the size of workers_, which may still hold
// threads that have ended but are not yet joined.
void CLabelListDlg::StartThumbWorkers() {
  JoinFinishedWorkers();
  const int count = queue_.ClaimWorkers(kMaxThumbWorkers);
  const ThumbnailHandler handler = [this](const std::u16string& labelId, const QImage& thumbnail) {
    OnThumbLoaded(labelId, thumbnail);
  };
  for (int i = 0; i < count; ++i) {
    // The flag is shared with the thread, so it stays valid when workers_ reallocates or erases
    // its entry.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
      std::thread thread([this, channel = channel_, client = client_, handler, finished] {
        LabelThumbThread(queue_, channel, client, handler);
        *finished = true;
      });
      workers_.push_back({std::move(thread), finished});
    } catch (const std::system_error&) {
      // The claim was counted before the thread existed, so it is given back. The ids stay queued
      // for a later call.
      queue_.WorkerStopped();
    }
  }
}

void CLabelListDlg::JoinFinishedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    // The flag is set as the thread's last step, so this join hardly waits. Erasing a thread that
    // was not joined would terminate the program.
    if (*it->finished) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

// Closing the channel ends the hand-over of pictures, and emptying the queue makes each worker's
// next PopThumbRequest return false. This does not wait for the workers; the destructor does.
void CLabelListDlg::StopThumbWorkers() {
  channel_.Close();
  queue_.Clear();
}

// The picture is appended before its index is stored. The first one makes the size 2 and gets
// index 1, next to the placeholder at 0.
void CLabelListDlg::OnThumbLoaded(const std::u16string& labelId, const QImage& thumbnail) {
  thumbnails_.emplace_back(Masked(thumbnail, kThumbnailMask));
  thumbnailIndexes_[labelId] = int(thumbnails_.size()) - 1;
  ShowClassLabels(tree_->currentItem());
}

void CLabelListDlg::OnBnClickedOk() {
  const QList<QListWidgetItem*> marked = list_->selectedItems();
  if (marked.isEmpty()) {
    messages_.ShowMessage(this, QStringLiteral("请选中一个标签"));
    return;
  }
  // The row carries the index into catalog_.labels, not its position in the list. The class
  // members of result_ were already set by ShowClassLabels.
  const orvane::LabelInfo& label = catalog_.labels[size_t(marked.front()->data(kItemRole).toInt())];
  result_.labelId = label.id;
  result_.labelCode = label.code;
  result_.labelName = label.name;
  result_.labelNote = label.note;
  result_.dataSource = label.dataSource;
  result_.thumb = label.thumb;
  result_.width = label.width;
  result_.length = label.length;
  accept();
}

// QDialog's accept and reject both come through here, so OK, cancel and closing the window all
// stop the workers.
void CLabelListDlg::done(int result) {
  StopThumbWorkers();
  QDialog::done(result);
}

// The choice is written only after OK; otherwise the caller's value stays as it was.
bool RunLabelPicker(const ClientSource& client, MessageBoxes& messages, LabelChoice& choice) {
  CLabelListDlg picker(client, messages);
  if (picker.exec() != QDialog::Accepted) return false;
  choice = picker.Result();
  return true;
}

}  // namespace kest::gui
