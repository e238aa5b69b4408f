#include "vakri/basedata/PerusTietoLapsiIkkunat.h"
#include "vakri/basedata/VakriLisaaMuutaTyotaForm.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"
#include "vakri/basedata/VakriLaskutunnisteKysely.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "client/controls/LargeFonts.h"
#include "client/controls/OptionReq.h"
#include "client/controls/skctrlsEdit.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int PtIkoniKysymys = 32514;
constexpr int PtIkoniVaroitus = 32515;

QString PtOlionNimi(void* P) {
  auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(P));
  return o ? o->Caption() : QString();
}

// A list window into Ikkuna (made on first use), re-targeted to Kohde; a
// menu command or a new window brings it up, otherwise an open window only
// follows.
void PtAvaaLista(TForm*& Ikkuna, TObject* Kohde, bool Nayta, const std::function<void(TListBox*)>& Tayta) {
  auto* w = dynamic_cast<TPerusTietoListaIkkuna*>(Ikkuna);
  const bool uusi = w == nullptr;
  if (uusi) {
    w = new TPerusTietoListaIkkuna(nullptr);
    Ikkuna = w;
  }
  w->Nayta(Kohde, Tayta);
  if (Nayta || uusi) w->Show();
}

void PtTaytaLista(TListBox* L, const TSafeTList* Oliot) {
  L->Items()->Clear();
  for (int i = 0; Oliot && i < Oliot->Count(); ++i) L->Items()->Add(PtOlionNimi(Oliot->Items(i)));
}

struct TPtOsaMaaritys {
  uint8_t Bitti;
  uint8_t KenttaNro;
  const char* Otsikko;
  QString (*Arvo)(const TVakriLaskutunniste&);
};

const TPtOsaMaaritys PtOsat[] = {
    {2, 204, "Kustannuspaikka", [](const TVakriLaskutunniste& L) { return L.KustannusPaikka(); }},
    {4, 205, "Laskentatunniste 1", [](const TVakriLaskutunniste& L) { return L.Laskutunniste1(); }},
    {8, 206, "Laskentatunniste 2", [](const TVakriLaskutunniste& L) { return L.Laskutunniste2(); }},
    {16, 207, "Laskentatunniste 3", [](const TVakriLaskutunniste& L) { return L.Laskutunniste3(); }},
    {32, 208, "Tilinumero", [](const TVakriLaskutunniste& L) { return L.TiliNumero(); }},
};

}  // namespace

// ---- list windows

TPerusTietoListaIkkuna::TPerusTietoListaIkkuna(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Valitse.."));
  SetTag(77);
  SetClientSize(ScaleByDpi(320), ScaleByDpi(450));
  Lista = new TListBox(this);
  Lista->SetParent(this);
  Lista->SetAlign(alClient);
}

void TPerusTietoListaIkkuna::Nayta(TObject* Kohde, const std::function<void(TListBox*)>& Tayta) {
  FKohde = Kohde;
  if (Tayta) Tayta(Lista);
}

// ---- billing codes

TTMuutaLaskutunnisteDlg::TTMuutaLaskutunnisteDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(LocText(6524, QStringLiteral("Muuta laskentatunnistetta")));
  SetBorderStyle(bsDialog);
  SetTag(7);
  Ok = new TButton(this);
  Ok->SetParent(this);
  Ok->SetCaption(QStringLiteral("OK"));
  Ok->SetDefault(true);
  Ok->SetModalResult(mrOk);
  Peruuta = new TButton(this);
  Peruuta->SetParent(this);
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  Peruuta->SetCancel(true);
  Peruuta->SetModalResult(mrCancel);
}

void TTMuutaLaskutunnisteDlg::Alusta(TSafeTList* Oliot, uint8_t OsaJoukko) {
  int top = ScaleByDpi(8);
  const int leveys = ScaleByDpi(300);
  for (const TPtOsaMaaritys& m : PtOsat) {
    if (!(OsaJoukko & m.Bitti)) continue;
    // The value the objects share, else empty.
    QString alku;
    bool eka = true;
    for (int i = 0; Oliot && i < Oliot->Count(); ++i) {
      auto* o = static_cast<TObject*>(Oliot->Items(i));
      auto* l = dynamic_cast<TVakriLaskutunniste*>(o);
      const QString a = OnGetLaskutunniste ? OnGetLaskutunniste(o, m.Bitti) : l ? m.Arvo(*l) : QString();
      if (eka) alku = a;
      else if (a != alku) alku.clear();
      eka = false;
    }
    auto* k = new TQuorEdit(this);
    k->SetParent(this);
    k->SetCaption(QString::fromUtf8(m.Otsikko));
    k->SetBounds(ScaleByDpi(8), top, leveys, ScaleByDpi(36));
    k->SetDataText(alku);
    FOsat.push_back({m.Bitti, m.KenttaNro, k, alku});
    top += ScaleByDpi(40);
  }
  Ok->SetBounds(ScaleByDpi(8), top + ScaleByDpi(4), ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetBounds(ScaleByDpi(8) + leveys - ScaleByDpi(75), top + ScaleByDpi(4), ScaleByDpi(75), ScaleByDpi(25));
  SetClientSize(leveys + ScaleByDpi(16), top + ScaleByDpi(37));
}

TQuorEdit* TTMuutaLaskutunnisteDlg::Kentta(uint8_t Osa) const {
  for (const TOsa& o : FOsat)
    if (o.Bitti == Osa) return o.Kentta;
  return nullptr;
}

std::vector<std::pair<uint8_t, QString>> TTMuutaLaskutunnisteDlg::Muutokset() const {
  std::vector<std::pair<uint8_t, QString>> v;
  for (const TOsa& o : FOsat) {
    const QString uusi = o.Kentta->GetDataText().trimmed();
    if (uusi != o.Alku) v.emplace_back(o.KenttaNro, uusi);
  }
  return v;
}

bool AvaaLaskutunnisteDialogi(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat) {
  if (!SelkarTalk()) {
    ShowOptionMessage(QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkarseen."),
                      QStringLiteral("Kirjaudu ensin Selkarseen"), nullptr, 0, false, PtIkoniVaroitus,
                      Screen->ActiveForm());
    return false;
  }
  if (!Koulu || !Oliot || Oliot->Count() == 0) return false;
  TTMuutaLaskutunnisteDlg d(Screen->ActiveForm());
  d.Alusta(Oliot, Osat);
  d.SetPosition(poOwnerFormCenter);
  if (d.ShowModal() != mrOk) return true;
  const auto muutokset = d.Muutokset();
  if (muutokset.empty()) return true;
  if (Oliot->Count() > 1 &&
      OptionRequest(LocText(3296, QStringLiteral("Muutos vaikuttaa useampaan kohteeseen. Tallennetaanko muutokset?")),
                    LocText(3295, QStringLiteral("Vahvista muutos")), nullptr, 0, rqYesNo, false, PtIkoniKysymys,
                    Screen->ActiveForm()) != 0)
    return true;
  QByteArray buf;
  for (int i = 0; i < Oliot->Count(); ++i) {
    auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(Oliot->Items(i)));
    if (!o || o->Idx() == 0) continue;
    TVakriMuutos m;
    m.SetMuutosIdx(o->Idx());
    for (const auto& [kentta, arvo] : muutokset) m.AddMuutosText(kentta, arvo);
    buf += m.MuutosBuf();
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (buf.isEmpty() || !talk) return true;
  VakriSetSilentMode(true);
  bool ok = false;
  QByteArray vastaus;
  try {
    ok = talk->SaveMuutokset(Koulu->KouluId(), buf);
    vastaus = talk->ViimeisinVastaus();
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
  VakriUpdateNow();
  if (!ok) {
    // A refusal is told once, in the server's words when it gave any.
    QString syy = QString::fromUtf8(vastaus).trimmed();
    if (syy.startsWith(QLatin1String("#ERROR"))) syy = syy.mid(6).trimmed();
    if (syy.isEmpty()) syy = QStringLiteral("Palvelin ei hyväksynyt muutosta.");
    ShowOptionMessage(syy, LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, PtIkoniVaroitus,
                      Screen->ActiveForm());
  }
  return true;
}

void AsennaPerusTietoLapsiIkkunat() {
  TResTiedotIkkunat& k = ResTiedotIkkunat();
  k.AvaaRyhmanPalkit = [](TForm*& Ikkuna, TVakriKoulu*, TRyhma* Ryhma, bool Nayta) {
    PtAvaaLista(Ikkuna, Ryhma, Nayta, [Ryhma](TListBox* L) { PtTaytaLista(L, Ryhma ? Ryhma->Palkit() : nullptr); });
  };
  k.AvaaOppilasLasnaolot = [](TForm*& Ikkuna, TVakriKoulu* Koulu, TRyhma* Ryhma, TObject* Oppilas, bool Nayta) {
    // Without the command an open window only follows the grid's row.
    if (!Nayta && !(Ikkuna && Ikkuna->Visible())) return;
    AvaaOppilasLasnaolot(Ikkuna, Koulu ? Koulu : (Ryhma ? Ryhma->Koulu() : nullptr), Ryhma,
                         dynamic_cast<TOppilas*>(Oppilas), false);
  };
  k.AvaaOpettajanTALajit = [](TForm*& Ikkuna, TVakriKoulu*, TObject* Olio, bool Nayta) {
    TResurssi* ope = dynamic_cast<TResurssi*>(Olio);
    if (auto* t = dynamic_cast<TTALaji*>(Olio)) ope = t->Opettaja();
    PtAvaaLista(Ikkuna, Olio, Nayta, [ope](TListBox* L) { PtTaytaLista(L, ope ? ope->TALajit() : nullptr); });
  };
  k.AvaaLaskutunnisteDialogi = AvaaLaskutunnisteDialogi;
  // The grid keeps the add-other-work dialog in its own slot.
  k.LisaaMuutaTyotaOpettajille = [](TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut) {
    auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(Ikkuna);
    if (Ikkuna && !d) return;
    LisaaMuutaTyotaOpettajille(d, Koulu, Valitut);
    Ikkuna = d;
  };
  k.LisaaMuutaTyota = [](TForm*& Ikkuna, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso) {
    auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(Ikkuna);
    if (Ikkuna && !d) return;
    LisaaMuutaTyota(d, Koulu, Valitut, Jakso);
    Ikkuna = d;
  };
  TRyhCtrl::LisaaMuutaTyota = [](TRyhCtrl* Ctrl, TForm*& Ikkuna, TSafeTList* Valitut, TJakso* Jakso) {
    auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(Ikkuna);
    if (!Ctrl || (Ikkuna && !d)) return;
    LisaaMuutaTyota(d, Ctrl->Koulu(), Valitut, Jakso);
    Ikkuna = d;
  };
  AsennaLaskutunnisteKysely();
}
