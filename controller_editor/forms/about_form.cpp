/*
 * Builds the about dialog: a product banner, name labels, a link label and an OK button, centred
 * on the screen. Clicking the link label opens its caption in the desktop's browser, but only when
 * it names a web page.
 */
#include "controller_editor/forms/about_form.h"

#include <QDesktopServices>
#include <QUrl>

#include "controller_editor/forms/form_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

TAboutForm::TAboutForm(ui::Component *owner) : ui::Form(owner) {
  {
    ui::LoadingGuard loading(*this);
    setName(QStringLiteral("AboutForm"));
    setCaption(QStringLiteral("关于"));
    setBorderStyle(ui::BorderStyle::Dialog);
    setClientWidth(340);
    setClientHeight(210);
    banner = AddProductBanner(*this, 16, 12);
    lblCompanyCn = NewCaptioned<ui::Label>(*this, QStringLiteral("lblCompanyCn"),
                                           QStringLiteral("Tamzor 控制技术有限公司"), 24, 92, 300, 16);
    lblCompanyEn = NewCaptioned<ui::Label>(*this, QStringLiteral("lblCompanyEn"),
                                           QStringLiteral("Tamzor Control Technology Co., Ltd."), 24, 114, 300, 16);
    lblUrl = NewCaptioned<ui::Label>(*this, QStringLiteral("lblUrl"), QStringLiteral("https://www.tamzor.example/"), 24,
                                     136, 300, 16);
    // The link font starts from the label's own font, and only its colour and underline change.
    ui::Font link = lblUrl->controlFont();
    link.color = 0xFF0000;  // blue (BGR)
    link.underline = true;
    // The parent font is turned off before the link font is set, so the label keeps its own font.
    lblUrl->setParentFont(false);
    lblUrl->setControlFont(link);
    lblUrl->setCursor(Qt::PointingHandCursor);
    BtnOK = NewCaptioned<ui::Button>(*this, QStringLiteral("BtnOK"), QStringLiteral("确定"), 130, 172, 80, 26);
    // As the default button with mrOk, OK closes the dialog on Enter or a click.
    BtnOK->setDefault(true);
    BtnOK->setModalResult(ui::mrOk);
  }
  // The click handler is attached after the loading scope has closed.
  lblUrl->OnClick = [this](ui::Control *) { lblUrlClick(); };
  centerOnScreen();
}

TAboutForm::~TAboutForm() { beginDestroy(); }

void TAboutForm::lblUrlClick() {
  // The target is read from the caption at click time, so changing the caption changes the page
  // opened.
  const QUrl url(lblUrl->caption());
  // Only web pages: the label's text never starts a program or opens a file.
  if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return;
  // A failure to open the page is not reported.
  QDesktopServices::openUrl(url);
}
