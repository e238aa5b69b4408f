#include "vakri/views/VariTiedotCtrl.h"

#include <QtEndian>
#include <algorithm>

#include "Utils/Locale.h"
#include "client/controls/LargeFonts.h"
#include "client/controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriVarit.h"

namespace varitiedot {

QString VariTeksti(TColor c) {
  const uint32_t v = static_cast<uint32_t>(c) & 0xFFFFFF;
  // TColor keeps blue in the high byte; show it as #RRGGBB.
  const uint32_t rgb = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace varitiedot

TVariTiedotCtrl::TVariTiedotCtrl(TComponent* AOwner) : TListBox(AOwner) {
  SetMultiSelect(true);
  SetExtendedSelect(true);
  SetStyle(lbOwnerDrawFixed);
  FMenu = new TPopupMenu(this);
  FMuutaVariItem = new TMenuItem(FMenu);
  FMuutaVariItem->SetCaption(LocText(3533, QStringLiteral("Muuta väriä...")));
  FMuutaVariItem->OnClick = [this](TObject* s) { MuutaVariClick(s); };
  FMenu->Items()->Add(FMuutaVariItem);
  FMenu->OnPopup = [this](TObject*) {
    // Right 12: changing colours.
    FMuutaVariItem->SetEnabled(VakriUser() != nullptr && VakriUser()->Sallittu(12));
  };
  SetPopupMenu(FMenu);
  OnContextPopup = [this](TObject*, TPoint, bool& Handled) {
    if (ValitutOliot().empty()) Handled = true;
  };
}

void TVariTiedotCtrl::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  TCanvas* c = Canvas();
  const TColor teksti = c->Font()->Color();
  const TColor tausta = c->Brush()->Color();
  c->FillRect(rect);
  const int leveys = ScaleByDpi(35);
  // The swatch on white with an outline a fifth darker than its colour.
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect{rect.Left, rect.Top, rect.Left + leveys, rect.Bottom});
  const TColor vari = index >= 0 && index < OlioCount() ? OlionVari(Olio(index)) : clWhite;
  const uint32_t v = static_cast<uint32_t>(vari) & 0xFFFFFF;
  auto tummu = [](uint32_t k) { return k * 80 / 100; };
  const TColor kehys = static_cast<TColor>(tummu(v & 0xFF) | (tummu((v >> 8) & 0xFF) << 8) | (tummu(v >> 16) << 16));
  c->Brush()->SetColor(vari);
  c->Pen()->SetColor(kehys);
  c->Rectangle(rect.Left + 2, rect.Top + 1, rect.Left + leveys - 3, rect.Bottom - 2);
  c->Brush()->SetColor(tausta);
  c->Font()->SetColor(teksti);
  if (index >= 0 && index < Items()->Count())
    c->TextOut(rect.Left + leveys + 4, rect.Top + (rect.Bottom - rect.Top - c->TextHeight(QStringLiteral("Ag"))) / 2,
               Items()->Get(index));
}

void TVariTiedotCtrl::MuutaVariClick(TObject*) {
  if (MuutosEstetty()) return;
  if (OnChangeColor) OnChangeColor(this);
}

bool TYleisetVariTiedotCtrl::MuutosEstetty() const {
  const auto valitut = ValitutOliot();
  if (valitut.empty() || static_cast<TVakriVari*>(valitut.front())->FEnabled) return false;
  ShowOptionMessage(LocText(3264, QStringLiteral("Tätä värimääritystä käyttäjä ei voi itse muuttaa.")),
                    LocText(3263, QStringLiteral("Vakri värit")), nullptr, 0, false, IDI_ASTERISK,
                    Screen->ActiveForm());
  return true;
}

TVariTiedotCtrl::~TVariTiedotCtrl() = default;

void TVariTiedotCtrl::AddOlio(void* Olio, int Rivi) {
  const QString teksti = OlionTeksti(Olio) + QStringLiteral("    ") + varitiedot::VariTeksti(OlionVari(Olio));
  if (Rivi >= 0 && Rivi < OlioCount()) {
    FOliot[static_cast<size_t>(Rivi)] = Olio;
    Items()->SetStrings(Rivi, teksti);
  } else {
    FOliot.push_back(Olio);
    Items()->Add(teksti);
  }
}

void TVariTiedotCtrl::Clear(int Jata, bool Paivita) {
  Jata = std::max(0, Jata);
  while (OlioCount() > Jata) {
    FOliot.pop_back();
    Items()->Delete(Items()->Count() - 1);
  }
  if (Paivita) Invalidate();
}

std::vector<void*> TVariTiedotCtrl::ValitutOliot() const {
  std::vector<void*> tulos;
  for (int i = 0; i < OlioCount(); ++i)
    if (Selected(i)) tulos.push_back(Olio(i));
  return tulos;
}

void TVariTiedotCtrl::SetValitutOliot(const std::vector<void*>& Oliot) {
  for (int i = 0; i < OlioCount(); ++i)
    SetSelected(i, std::find(Oliot.begin(), Oliot.end(), Olio(i)) != Oliot.end());
}

QByteArray TVariTiedotCtrl::ValitutOliotBuffer() const {
  QByteArray buf;
  for (void* o : ValitutOliot()) {
    char b[4];
    qToLittleEndian<int32_t>(OlionIdx(o), b);
    buf.append(b, 4);
  }
  return buf;
}

void TVariTiedotCtrl::SetValitutOliotBuffer(const QByteArray& Buf) {
  std::vector<int32_t> idxt;
  for (qsizetype i = 0; i + 4 <= Buf.size(); i += 4) idxt.push_back(qFromLittleEndian<int32_t>(Buf.constData() + i));
  for (int i = 0; i < OlioCount(); ++i)
    SetSelected(i, std::find(idxt.begin(), idxt.end(), OlionIdx(Olio(i))) != idxt.end());
}

TColor TVariTiedotCtrl::MuutettavaColor() const {
  const auto valitut = ValitutOliot();
  return valitut.empty() ? OletusVari() : OlionVari(valitut.front());
}

QString TYleisetVariTiedotCtrl::OlionTeksti(void* Olio) const { return static_cast<TVakriVari*>(Olio)->Caption(); }
TColor TYleisetVariTiedotCtrl::OlionVari(void* Olio) const { return static_cast<TVakriVari*>(Olio)->FColor; }
int32_t TYleisetVariTiedotCtrl::OlionIdx(void* Olio) const { return static_cast<TVakriVari*>(Olio)->FIdx; }

QString TResurssiVariTiedotCtrl::OlionTeksti(void* Olio) const {
  return static_cast<TVakriBaseClass*>(Olio)->Caption();
}
TColor TResurssiVariTiedotCtrl::OlionVari(void* Olio) const {
  auto* o = static_cast<TVakriBaseClass*>(Olio);
  if (auto* r = dynamic_cast<TCustomResurssi*>(o); r && r->VaritMaaritelty()) return r->GetVari(1, OletusVari());
  if (auto* t = dynamic_cast<TVakriTyypitys*>(o); t && t->VaritMaaritelty()) return t->GetVari(1, OletusVari());
  return OletusVari();
}
TColor TResurssiVariTiedotCtrl::OletusVari() const { return SijoitusTaustaVari(); }
TColor TSijoitusTyyppiVariTiedotCtrl::OletusVari() const { return SijoitusTaustaVarattuVari(); }
int32_t TResurssiVariTiedotCtrl::OlionIdx(void* Olio) const {
  return static_cast<int32_t>(static_cast<TVakriBaseClass*>(Olio)->Idx());
}
