/*
 * Builds the service form, fills it from the shared configuration file and writes it back. The
 * constructor creates the fields before it calls OnInitDialog, which puts stored or default values
 * into them. SaveSettings checks the fields first and then sends them through a single
 * SectionWriter, whose ok() decides the result. The service id is shown read-only and is not among
 * the keys saved.
 */
#include "gui/config/service_dialog/base_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

#include "common/registry/registry_values.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/section_writer.h"
#include "gui/config/service_dialog/number_spin_edit.h"

namespace kest::gui {
namespace {

constexpr char16_t kServer[] = u"Server";
constexpr char16_t kDefaultServiceName[] = u"Tallimo打印服务";
constexpr int kDefaultLogLevel = 5;
constexpr int kDefaultDataPort = 19000;
constexpr int kDefaultSockPort = 19200;
constexpr int kDefaultInterval = 10;

QLineEdit* MakeEdit(QWidget& parent, const char* objectName) {
  auto* edit = Named(new QLineEdit(&parent), objectName);
  edit->setMinimumWidth(220);
  return edit;
}

// The labels of both groups in one column width, so that their fields line up.
void AlignLabels(std::initializer_list<QFormLayout*> forms) {
  // Only labels that already exist are measured, so the rows must be added before this runs. The
  // first pass finds the widest label over all forms, the second gives that width to each: labels
  // of 70 and 110 pixels both get a minimum of 110.
  int widest = 0;
  for (QFormLayout* form : forms)
    for (int row = 0; row < form->rowCount(); ++row)
      if (QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole))
        widest = std::max(widest, label->widget()->sizeHint().width());
  for (QFormLayout* form : forms)
    for (int row = 0; row < form->rowCount(); ++row)
      if (QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole)) label->widget()->setMinimumWidth(widest);
}

}  // namespace

CBasePage::CBasePage(const ServiceDialogSetup& setup, QWidget* parent) : QWidget(parent), messages_(*setup.messages) {
  setObjectName(QStringLiteral("servicePage"));
  serviceId_ = MakeEdit(*this, "serviceId");
  serviceId_->setReadOnly(true);
  // Replaces the 220 pixel minimum from MakeEdit with room for 36 characters as wide as D, plus 16
  // pixels.
  serviceId_->setMinimumWidth(serviceId_->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('D'))) + 16);
  serviceName_ = MakeEdit(*this, "serviceName");
  logLevel_ = Named(new QSlider(Qt::Horizontal, this), "logLevel");
  logLevel_->setTickPosition(QSlider::TicksBelow);
  logLevel_->setPageStep(1);
  interval_ = Named(new NumberSpinEdit(0, 10000, this), "interval");
  address_ = MakeEdit(*this, "address");
  dataPort_ = Named(new NumberSpinEdit(1, 65535, this), "dataPort");
  sockPort_ = Named(new NumberSpinEdit(1, 65535, this), "sockPort");

  auto* local = new QGroupBox(QStringLiteral("本地服务"), this);
  auto* localForm = new QFormLayout(local);
  localForm->addRow(QStringLiteral("服务标志："), serviceId_);
  localForm->addRow(QStringLiteral("服务名称："), serviceName_);
  localForm->addRow(QStringLiteral("日志等级："), logLevel_);
  localForm->addRow(QStringLiteral("打印间隔(毫秒)："), interval_);
  auto* server = new QGroupBox(QStringLiteral("标签服务"), this);
  auto* serverForm = new QFormLayout(server);
  serverForm->addRow(QStringLiteral("服务器IP地址："), address_);
  serverForm->addRow(QStringLiteral("数据服务端口："), dataPort_);
  serverForm->addRow(QStringLiteral("寻址服务端口："), sockPort_);
  AlignLabels({localForm, serverForm});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(local);
  layout->addWidget(server);
  layout->addStretch(1);
  OnInitDialog(setup.storePath);
}

void CBasePage::OnInitDialog(const std::string& storePath) {
  // The range must be set before setValue below, because the slider confines a value to its
  // current range: a stored level of 12 shows as 10.
  logLevel_->setRange(1, 10);
  std::u16string id;
  serviceId_->setText(GetOrCreateServiceId(id, storePath) ? ToQString(id) : QStringLiteral("获取失败！"));
  // setText leaves the cursor at the end; moving it back keeps the beginning in view when the text
  // is wider than the field.
  serviceId_->setCursorPosition(0);

  std::u16string name;
  int logLevel = kDefaultLogLevel, dataPort = kDefaultDataPort, sockPort = kDefaultSockPort;
  int interval = kDefaultInterval;
  // Without the file the address stays empty while the other fields get defaults, so SaveSettings
  // refuses until an address is typed.
  if (AppIniExists()) {
    AppIniReadString(kServer, u"ServiceName", name);
    logLevel = AppIniReadInt(kServer, u"LogLevel", kDefaultLogLevel);
    std::u16string address;
    AppIniReadString(kServer, u"IPAddr", address);
    address_->setText(ToQString(address));
    dataPort = AppIniReadInt(kServer, u"DataPort", kDefaultDataPort);
    sockPort = AppIniReadInt(kServer, u"SockPort", kDefaultSockPort);
    interval = AppIniReadInt(kServer, u"Interval", kDefaultInterval);
  }
  // An empty name is shown as the default, and the next successful save writes that default to the
  // file.
  serviceName_->setText(ToQString(name.empty() ? std::u16string(kDefaultServiceName) : name));
  // SetPosition confines a stored number to the field's range, so a DataPort of 70000 shows as
  // 65535 and would be saved that way.
  dataPort_->SetPosition(dataPort);
  sockPort_->SetPosition(sockPort);
  logLevel_->setValue(logLevel);
  interval_->SetPosition(interval);
}

bool CBasePage::SaveSettings() {
  // The chain stops at the first empty field in the order of the form, so one message appears at a
  // time.
  const char* empty = serviceName_->text().isEmpty() ? "服务名称不能为空！"
                      : interval_->IsEmpty()         ? "打印间隔不能为空！"
                      : address_->text().isEmpty()   ? "IP地址或域名不能为空！"
                      : dataPort_->IsEmpty()         ? "数据服务端口不能为空！"
                      : sockPort_->IsEmpty()         ? "寻址服务端口不能为空！"
                                                     : nullptr;
  if (empty != nullptr) {
    messages_.ShowMessage(window(), QString::fromUtf8(empty));
    return false;
  }
  // Keys written before a failure are not rolled back here, so the section can then hold new and
  // old values side by side.
  SectionWriter section(kServer);
  section.Text(u"ServiceName", ToU16(serviceName_->text())).Int(u"LogLevel", logLevel_->value());
  section.Text(u"IPAddr", ToU16(address_->text())).Int(u"DataPort", dataPort_->Position());
  section.Int(u"SockPort", sockPort_->Position()).Int(u"Interval", interval_->Position());
  if (!section.ok()) messages_.ShowMessage(window(), QStringLiteral("保存失败！"));
  return section.ok();
}

}  // namespace kest::gui
