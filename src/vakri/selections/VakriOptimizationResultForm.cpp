/*
 * Turns an optimiser answer into something the user sees. HandleOptimizationResponse branches on
 * the status: a solved problem gets a summary window, the other statuses a message box. The window
 * takes the answer through SetResponse, which only stores it; the controls are filled when the
 * window is shown, so SetResponse has to come before Show. The body passes through
 * OptimointiTulosTekstina on its way to the memo.
 */
#include "vakri/selections/VakriOptimizationResultForm.h"

#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"

namespace {

QString OrTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

}  // namespace

// Builds the controls in code, each with this form as its owner, so the raw pointers are not
// deleted here.
TOptimizationResultForm::TOptimizationResultForm(TComponent* AOwner) : TForm(AOwner) {
  SetTag(7);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(520), ScaleByDpi(420));

  YlaPanel = new TPanel(this);
  YlaPanel->SetName(QStringLiteral("YlaPanel"));
  YlaPanel->SetParent(this);
  YlaPanel->SetBevelOuter(bvNone);
  YlaPanel->SetCaption(QString());
  YlaPanel->SetHeight(ScaleByDpi(28));
  YlaPanel->SetAlign(alTop);
  Label1 = new TLabel(this);
  Label1->SetName(QStringLiteral("Label1"));
  Label1->SetParent(YlaPanel);
  Label1->SetCaption(QStringLiteral("ID:"));
  Label1->SetLeft(ScaleByDpi(8));
  Label1->SetTop(ScaleByDpi(8));
  LblPromlemId = new TLabel(this);
  LblPromlemId->SetName(QStringLiteral("LblPromlemId"));
  LblPromlemId->SetParent(YlaPanel);
  LblPromlemId->SetLeft(ScaleByDpi(32));
  LblPromlemId->SetTop(ScaleByDpi(8));
  LblPromlemId->Font()->SetStyle(TFontStyles{fsBold});

  MemoJson = new TMemo(this);
  MemoJson->SetName(QStringLiteral("MemoJson"));
  MemoJson->SetParent(this);
  // The memo takes the space the top panel leaves. Wrapping is off and both scroll bars are on, so
  // the indentation of the JSON stays readable on long lines.
  MemoJson->SetAlign(alClient);
  MemoJson->SetReadOnly(true);
  MemoJson->SetScrollBars(ssBoth);
  MemoJson->SetWordWrap(false);
  MemoJson->Font()->SetName(QStringLiteral("Courier New"));
  MemoJson->Font()->SetHeight(-12);
}

TOptimizationResultForm::~TOptimizationResultForm() = default;

void TOptimizationResultForm::SetResponse(const TOptimizationResponse& Value) {
  FProblemId = Value.Id;
  FProblemResultBody = Value.ResponseBody;
}

void TOptimizationResultForm::DoShow() {
  FormShow();
  TForm::DoShow();
}

void TOptimizationResultForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  // Set after the base call, so the form is freed whatever action the base class left in Action.
  // Nobody else deletes a window opened by HandleOptimizationResponse.
  Action = caFree;
}

void TOptimizationResultForm::FormShow() {
  SetCaption(OrTeksti(30772, "Optimoinnin yhteenveto"));
  LblPromlemId->SetCaption(FProblemId);
  MemoJson->Lines()->SetText(OptimointiTulosTekstina(FProblemResultBody));
  TCustomForm* aktiivinen = Screen->ActiveForm();
  // A form cannot be centred on itself, so null is passed when this form is already the active
  // one.
  CenterForm(this, aktiivinen != this ? aktiivinen : nullptr);
}

// The ordered JSON type keeps the members in the order they were received, where the default type
// would sort them by key. With exceptions switched off in the parse, an empty or broken body comes
// back as discarded.
QString OptimointiTulosTekstina(const QByteArray& Body) {
  // Parsing the bytes checks the UTF-8 too; a broken body shows nothing.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(Body.begin(), Body.end(), nullptr, false);
  if (json.is_discarded()) return QString();
  try {
    // Two spaces a level: {"a":[1]} becomes five lines, with the 1 indented by four spaces.
    return QString::fromStdString(json.dump(2));
  } catch (const nlohmann::json::exception&) {
    return QString();
  }
}

void HandleOptimizationResponse(const TOptimizationResponse& Response) {
  const QString otsikko = OrTeksti(30749, "Optimoi kurssitarjotin ja valinnat");
  const QString tyhja = QStringLiteral("\n\n");
  const QString id = QStringLiteral("ID: %1").arg(Response.Id);
  // Read before a new window is created; the message boxes use it as their parent.
  TCustomForm* aktiivinen = Screen->ActiveForm();
  if (Response.Status == 2) {
    auto* f = new TOptimizationResultForm(Application);
    f->SetResponse(Response);
    f->Show();
    f->BringToFront();
  } else if (Response.Status == 3) {
    ShowOptionMessage(OrTeksti(30770, "Optimointiongelmaan ei löytynyt ratkaisua.") + tyhja + id + tyhja +
                          OrTeksti(30771, "Muuta optimoinnin asetuksia ja koita optimoida uudestaan."),
                      otsikko, nullptr, 0, false, 32515, aktiivinen);
  } else {
    ShowOptionMessage(OrTeksti(8127, "Odottamaton virhe") + QStringLiteral(" (code: %1)").arg(Response.Status) + tyhja +
                          id + tyhja + OrTeksti(30769, "Yritä myöhemmin uudestaan."),
                      otsikko, nullptr, 0, false, 32513, aktiivinen);
  }
}
