// The grade-book grid's keyboard and mouse: which cells can be selected
// and edited, quick entry of grades by their key characters, typing a value
// or a new student's name, the row menu and picking from the choice list.
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "platform/Grids.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/pkpohja.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Answers no while there is no session or no rights object, so menu items that depend on it come
// out disabled or hidden.
bool PkNappainOikeus(int32_t Id) {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk && talk->Oikeudet() && talk->Oikeudet()->KannanOikeusSallittu(QStringLiteral("PkHenk"), Id);
}

}  // namespace

// ---------------------------------------------------------------------------
// Which cell

void TPkPohja::GridSelectCell(TObject*, int ACol, int ARow, bool& CanSelect) {
  // With the table disabled any cell may be selected and the grid's options stay untouched; typing
  // is stopped separately, as GridKeyPress clears the character.
  if (!FTaulukkoEnabled) {
    CanSelect = true;
    return;
  }
  // The change is made on a copy and written back only when it differs, so moving between cells of
  // the same kind leaves the grid's options alone.
  TGridOptions o = FGrid->Options();
  if (ACol < 0 || SoluLukittu(ACol))
    o.Exclude(goEditing);
  else
    o.Include(goEditing);
  if (o != FGrid->Options()) FGrid->SetOptions(o);
  CanSelect = SoluValittavissa(ACol, ARow);
}

// Data cells are the columns after the fixed ones, on rows 1 to FOppLkm. The one exception is the
// name cell under the last student while a name is being entered. With 2 fixed columns and 25
// students, (2, 1) and (5, 25) pass, (1, 3) and (2, 0) do not, and (0, 26) passes only when
// FNimiEdit is set.
bool TPkPohja::SoluValittavissa(int ACol, int ARow) const {
  const int kiinteat = static_cast<int>(FFixedSarakkeet.size());
  if (FNimiEdit && ACol == 0 && ARow == FOppLkm + 1) return true;
  return ACol >= kiinteat && ACol < FGrid->ColCount() && ARow >= 1 && ARow <= FOppLkm;
}

// Adjacent other-grade columns are filled student by student: right to the end of the run, then to
// the run's first column on the next row. With the run in columns 4 to 6, (5, 3) leads to (6, 3)
// and (6, 3) to (4, 4). Other columns simply go down, and the last student's row is never passed.
void TPkPohja::SiirraEteenpain(int C, int R) {
  TCustomPkSarake* s = GetSarake(C);
  if (dynamic_cast<TPkMuuArvSarake*>(s)) {
    if (dynamic_cast<TPkMuuArvSarake*>(GetSarake(C + 1))) {
      ValitseSolu(C + 1, R);
      return;
    }
    if (R >= FOppLkm) return;
    // GetSarake gives null for an index below zero, so the walk to the left also ends when the run
    // begins at the grid's first column.
    int alku = C;
    while (dynamic_cast<TPkMuuArvSarake*>(GetSarake(alku - 1))) --alku;
    ValitseSolu(alku, R + 1);
    return;
  }
  if (R < FOppLkm) ValitseSolu(C, R + 1);
}

// The whole value list is searched, not the choice list: that may still
// hold only the matches of an earlier text.
int32_t TPkPohja::EtsiListasta(const TCustomPkSarake* S, const QString& T, int32_t& Tarkka) {
  // The result is 0 when nothing begins with T, the item's number when one item does, and -1 when
  // several do. Tarkka separately gets the number of an item whose text equals T. With the items
  // "Salo" and "Salo 2", the text "Salo" gives -1, yet Tarkka holds the number of the first.
  Tarkka = 0;
  int32_t ehdokas = 0;
  int ehdokkaita = 0;
  TRawStringList* lista = S ? S->ValLista() : nullptr;
  for (int32_t i = 0; lista && i < lista->Count(); ++i) {
    const QByteArray rivi = lista->Get(i);
    // A row is a four-byte number followed by the text, so a shorter one has no number to read.
    if (rivi.size() < 4) continue;
    const int32_t nro = RawPosToInt(rivi, 1);
    const QString teksti = RawToStr(rivi.mid(4, 1000));
    if (teksti == T) Tarkka = nro;
    if (WildcardMatch(teksti, T + QStringLiteral("*"))) {
      ehdokas = nro;
      ++ehdokkaita;
    }
  }
  return ehdokkaita > 1 ? -1 : ehdokas;
}

// ---------------------------------------------------------------------------
// Keys

void TPkPohja::GridKeyPress(TObject*, QChar& Key) {
  // Clearing Key is what swallows a character: the grid's own editor then gets nothing to insert.
  if (!FTaulukkoEnabled) {
    Key = QChar();
    return;
  }
  const int r = FHiiri.Y;
  const bool omaSolu = FGrid->Col() == FHiiri.X && FGrid->Row() == FHiiri.Y;
  const bool dataSarake = FHiiri.X >= static_cast<int>(FFixedSarakkeet.size());
  // A key counts only when the grid's current cell is still the cell held in FHiiri and lies on a
  // student's row. Elsewhere a data column swallows it, while a fixed column lets it through,
  // which is what allows a new student's name to be typed in column 0.
  if (!(r >= 1 && r <= FOppLkm && FNykSarake && omaSolu)) {
    if (dataSarake) Key = QChar();
    return;
  }
  TPkOppTieto* opp = OppTieto(r);
  if (auto* arv = dynamic_cast<TPkCustomArvSarake*>(FNykSarake); arv && !arv->ReadOnly()) {
    // In an editable grade column the character is taken over and never typed. Zero or backspace
    // stores 0, and another character stores the first grade in the choice list whose key equals
    // it. An unknown character stores nothing and the selection stays, but the cell's text is
    // still written again from the performance.
    const ushort k = Key.unicode();
    Key = QChar();
    bool siirra = false;
    if (k == 0 || k == 8) {
      arv->TallennaLink(r, 0);
      siirra = true;
    } else if (TCustomArvoSanat* arvot = ArvosanaCache()) {
      for (int i = 0; i < FValintaLista->Count(); ++i) {
        const int32_t nro = FValintaLista->GetNum(i);
        if (arvot->LocaleKey(nro, 0) == QChar(k)) {
          arv->TallennaLink(r, nro);
          siirra = true;
          break;
        }
      }
    }
    SetGridSolu(FHiiri.X, r, arv->TxtData(r, opp->Suoritus()));
    const int c = FHiiri.X;
    if (siirra) SiirraEteenpain(c, r);
    PaivitaTilastot();
    return;
  }
  if (auto* l = dynamic_cast<TPkLinkSarake*>(FNykSarake);
      l && !dynamic_cast<TPkLisatiedSarake*>(FNykSarake) && !l->ReadOnly()) {
    // Other characters stay in Key here, so they are typed into the cell, and GridKeyUp then looks
    // the text up in the column's list.
    if (Key.unicode() == 0) {
      l->TallennaLink(r, 0);
      SetGridSolu(FHiiri.X, r, l->TxtData(r, opp->Suoritus()));
    } else if (Key.unicode() == 13) {
      SiirraEteenpain(FHiiri.X, r);
    }
  }
}

void TPkPohja::GridKeyUp(TObject*, TVirtualKey& Key, TShiftState Shift) {
  const bool dataSarake = FHiiri.X >= static_cast<int>(FFixedSarakkeet.size());
  // These cases end before any storing below: Ctrl+S, whose S would otherwise be handled as typed
  // text, a disabled table, and a data column below the last student.
  if ((Key == 83 && Shift == TShiftState{ssCtrl}) || !FTaulukkoEnabled || (dataSarake && FHiiri.Y > FOppLkm)) {
    Key = 0;
    return;
  }
  // Delete produces no character for GridKeyPress, so it is passed on as a backspace, which a
  // grade column stores as 0.
  if (Key == VK_DELETE && FNykSarake && FNykSarake->TxtSyottoKielletty() && !FNimiEdit) {
    QChar bs(8);
    GridKeyPress(FGrid, bs);
    return;
  }
  if (FNimiEdit) {
    if (FGrid->Col() != 0 || FGrid->Row() != FOppLkm + 1) {
      ValitseSolu(FGrid->Col(), FGrid->Row());
      return;
    }
    auto* nimi = dynamic_cast<TPkOppNimiSarake*>(FFixedSarakkeet.empty() ? nullptr : FFixedSarakkeet.front().get());
    if (!nimi) return;
    const QString typed = FGrid->Cells(0, FOppLkm + 1).trimmed();
    // The search is repeated at each key release, so the choice list follows the typed name. A
    // student is added only when Enter is released with exactly one match left.
    nimi->HaeLinkCache(typed, FNumEdit ? QStringLiteral("V1&K2&K3") : OppAakkostus(false, false));
    TaytaValintaLista(nimi, FOppLkm + 1);
    if (FValintaLista->Count() != 1 || Key != VK_RETURN) return;
    const int32_t oppilas = FValintaLista->GetNum(0);
    // A student already in the book is refused with a beep, before the confirmation below is
    // asked.
    if (OppilasKirjassa(oppilas)) {
      MessageBeep(0);
      return;
    }
    // For a book of kind 7 the user must first accept that the change does not reach the groups; a
    // negative answer leaves the roster as it was.
    if (PkKirjanTyyppi(LadattuKentta(30)) == 7 &&
        OptionRequest(LocText(10826, QStringLiteral("Arviointikirjojen opiskelijatietojen muuttaminen Selkarissa ei "
                                                    "päivitä Vakrin ryhmiä. Haluatko jatkaa?")),
                      LocText(5494, QStringLiteral("Opiskelijoiden lisääminen arviointikirjaan")), nullptr, 0, rqYesNo,
                      false, IDI_QUESTION, RekIkkuna()) < 0) {
      if (CanFocus()) SetFocus();
      return;
    }
    LisaaOppilas(FValintaLista->Items()->Strings(0), oppilas);
    // FOppLkm is read again after the addition, so the selection goes to the name cell below the
    // roster as it now is, ready for the next name.
    ValitseSolu(0, FOppLkm + 1);
    FValintaLista->Clear();
    return;
  }
  const bool omaSolu = FGrid->Col() == FHiiri.X && FGrid->Row() == FHiiri.Y;
  // When an arrow key has already moved the grid to another cell, omaSolu is false and nothing is
  // stored; the call at the end then selects the new cell.
  if (FNykSarake && !FNykSarake->ReadOnly() && omaSolu) {
    const int r = FHiiri.Y;
    QString t = GridSolu(FHiiri.X, r);
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    auto* link = dynamic_cast<TPkLinkSarake*>(FNykSarake);
    const bool lisatieto = dynamic_cast<TPkLisatiedSarake*>(FNykSarake) != nullptr;
    // Columns that take text store it at each key release once TekstiKelpaa accepts it. The
    // remarks column belongs here although it has a choice list, because its text need not come
    // from that list.
    if (!link || dynamic_cast<TPkCustomArvSarake*>(FNykSarake) || lisatieto) {
      if (lisatieto && Key == VK_F3)
        AvaaLisatiedotClick(FGrid);
      else if (FNykSarake->TekstiKelpaa(t))
        FNykSarake->TallennaTeksti(r, t);
    } else if (TPkOppTieto* opp = OppTieto(r)) {
      int32_t tarkka = 0;
      // Empty text and text that matches nothing both give 0, which clears the link and brings
      // back the full list. One match is stored and the selection moves down. Several matches give
      // -1: the link stays, unless one item equals the text exactly, and the list is narrowed to
      // the matches.
      int32_t nro = t.isEmpty() ? 0 : EtsiListasta(FNykSarake, t, tarkka);
      const bool yksi = nro > 0;
      if (nro >= 0) {
        link->TallennaLink(r, nro);
        t.clear();
      }
      // An exact match is stored even when longer items begin with the same text, but the
      // selection does not move, since the user may still be typing one of those.
      if (tarkka > 0) link->TallennaLink(r, tarkka);
      if (yksi) {
        SetGridSolu(FHiiri.X, r, link->TxtData(r, opp->Suoritus()));
        if (r < FOppLkm) ValitseSolu(FHiiri.X, r + 1);
      }
      if (!t.isEmpty()) {
        const QString suodatin = t + QStringLiteral("*");
        TaytaValintaLista(FNykSarake, FHiiri.Y, &suodatin);
      } else if (!yksi) {
        TaytaValintaLista(FNykSarake, FHiiri.Y);
      }
    }
  }
  ValitseSolu(FGrid->Col(), FGrid->Row());
}

void TPkPohja::GridEnter(TObject*) {
  if (FGrid->Col() > 0) ValitseSolu(FGrid->Col(), FGrid->Row());
}

// ---------------------------------------------------------------------------
// Mouse

bool TPkPohja::KurssiSallii(int Laji, TPkOppTieto* Opp) {
  TOhjelmanCachet* c = OhjelmanCachet();
  TClientKurssiCacheBase* k = c ? c->KurssiCache() : nullptr;
  if (!k || !Opp) return false;
  // FOppilasOpsi is shared by the page's students, so it must be pointed at this one before it is
  // handed to the course checks.
  OsoitaOpsi(Opp->KorttiNumero);
  switch (Laji) {
    case 1: return k->KurssiSalliNaytto(FNykPkKurssi, Opp->Suoritus(), FOppilasOpsi.get());
    case 2: return k->KurssiSalliTop(FNykPkKurssi, Opp->Suoritus(), FOppilasOpsi.get());
    default: return k->KurssiSalliHyvLuku(FNykPkKurssi, Opp->Suoritus(), FOppilasOpsi.get());
  }
}

void TPkPohja::NaytaValikko(TPopupMenu* Menu, int X, int Y) {
  // X and Y are relative to the grid, while a popup menu is placed in screen coordinates.
  const TPoint p = FGrid->ClientToScreen(TPoint(X, Y));
  Menu->SetPopupComponent(FGrid);
  Menu->Popup(p.X, p.Y);
}

void TPkPohja::GridMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == mbLeft) {
    if (FGrid->Col() != FHiiri.X || FGrid->Row() != FHiiri.Y) ValitseSolu(FGrid->Col(), FGrid->Row());
    return;
  }
  if (Button != mbRight) return;
  // The hold is released by the destructor, so it lasts until the menu call at the end returns and
  // is also dropped if something throws.
  SetEstaVapautus(true);
  struct TLopuksi {
    TPkPohja* P;
    ~TLopuksi() { P->SetEstaVapautus(false); }
  } lopuksi{this};
  const TGridCoord solu = FGrid->MouseCoord(X, Y);
  // The caption starts afresh at each click, because the student's name is appended to it below
  // and would otherwise pile up.
  FPopMuokkaaOpp->SetCaption(LocText(5454, QStringLiteral("Muuta opiskelijan")));
  // Only asked: the editing option stays as the current cell set it.
  const bool ekaValittavissa =
      !FSarakkeet.empty() && SoluValittavissa(static_cast<int>(FFixedSarakkeet.size()), solu.Y);
  TPkOppTieto* opp = OppTieto(solu.Y);
  const std::pair<TMenuItem*, int> linkit[] = {{FPopNaytto, 1}, {FPopTOP, 2}, {FPopHyvLuku, 3}};
  if (FTaulukkoEnabled && ekaValittavissa && !FNimiEdit) {
    // The clicked cell is selected before the items are set, since the menu commands work on the
    // grid's row and on FNykSarake.
    ValitseSolu(solu.X, solu.Y, false);
    if (opp) FPopMuokkaaOpp->SetCaption(FPopMuokkaaOpp->Caption() + QStringLiteral(" (") + opp->Nimi.trimmed() + ")");
    if (FPopKurssinTiedot->Visible()) FPopKurssinTiedot->SetEnabled(true);
    for (const auto& [m, laji] : linkit) {
      if (!m->Visible()) continue;
      bool sallittu = false;
      if (FIndex > 0 && opp) {
        const QByteArray olemassa = laji == 1   ? opp->Suoritus()->GetNaytot(false, false)
                                    : laji == 2 ? opp->Suoritus()->GetTopit(false, false)
                                                : opp->Suoritus()->GetHyvLuvut(false, false);
        // Links that already exist keep the item enabled even when the course would not allow new
        // ones, so they can still be opened. The course is asked only when there are none.
        sallittu = !olemassa.isEmpty() || KurssiSallii(laji, opp);
      }
      m->SetEnabled(sallittu);
    }
  } else {
    if (FPopKurssinTiedot->Visible()) FPopKurssinTiedot->SetEnabled(false);
    for (const auto& [m, laji] : linkit)
      if (m->Visible()) m->SetEnabled(false);
  }
  FPopPoistaOppilas->SetEnabled(PkNappainOikeus(245) && FTaulukkoEnabled && FOppLkm > 0);
  TVuDerovuTalk* talk = SelkarTalk();
  FPopAvaaOppRek->SetVisible(talk && talk->Oikeudet() &&
                             talk->Oikeudet()->KannanOikeusSallittu(QStringLiteral("OppHenk"), 15));
  if (FPopAvaaOppRek->Visible()) FPopAvaaOppRek->SetEnabled(FOppLkm > 0);
  FPopTulOppSuor->SetVisible(PkNappainOikeus(135));
  if (FPopTulOppSuor->Visible()) FPopTulOppSuor->SetEnabled(FOppLkm > 0);
  TCustomPkSarake* klikattu = GetSarake(solu.X);
  const bool data = solu.X >= static_cast<int>(FFixedSarakkeet.size()) && klikattu;
  if (FTaulukkoEnabled && data && FOppLkm > 0) {
    FPopTyhjennaSarake->SetCaption(Format(LocText(5456, QStringLiteral("Tyhjennä %s-sarake")), {klikattu->Caption()}));
    // This tag is a grid column index, whereas the other-grade item below carries the grade's own
    // number, by which MuokkaaSanlaArvClick finds its column.
    FPopTyhjennaSarake->SetTag(solu.X);
    FPopTyhjennaSarake->SetVisible(true);
    auto* muu = dynamic_cast<TPkMuuArvSarake*>(klikattu);
    FPopMuokkaaSanlaArv->SetVisible(FLaajennettuMuuArviointi && muu);
    if (muu) {
      FPopMuokkaaSanlaArv->SetCaption(
          Format(LocText(10761, QStringLiteral("Muokkaa %s-arviointia")), {klikattu->Caption()}));
      FPopMuokkaaSanlaArv->SetTag(muu->MuuSarNum());
    }
  } else {
    FPopTyhjennaSarake->SetVisible(false);
    FPopMuokkaaSanlaArv->SetVisible(false);
  }
  // Both the clicked and the current column must be remarks columns, because AvaaLisatiedotClick
  // edits the current one.
  const bool lisatiedot = dynamic_cast<TPkLisatiedSarake*>(klikattu) && FTaulukkoEnabled &&
                          dynamic_cast<TPkLisatiedSarake*>(FNykSarake) && !FNykSarake->ReadOnly();
  FPopAvaaLisatiedot->SetVisible(lisatiedot);
  FPopAvaaLisatiedot->SetEnabled(lisatiedot);
  NaytaValikko(FPopMenu1, X, Y);
}

void TPkPohja::GridMouseUp(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button != mbLeft) return;
  // A left release may end the dragging of a column border, so the grid's widths are copied to the
  // columns first and only then written to the settings. The loop stops at the smaller of the two
  // column counts.
  for (int c = 0; c < SarakkeidenLkm() && c < FGrid->ColCount(); ++c) GetSarake(c)->SetWidth(FGrid->ColWidths(c));
  WriteAsetukset();
  SarakeAsettelu();
}

// ---------------------------------------------------------------------------
// The choice list

void TPkPohja::ValintaListaMouseUp(TObject*, TMouseButton, TShiftState Shift, int, int) {
  if (FValintaLista->ItemIndex() < 0) return;
  // With Shift or Ctrl held the user is still gathering a multiple selection, so nothing is taken
  // yet.
  if (FValintaLista->MultiSelect() && (Shift.Contains(ssShift) || Shift.Contains(ssCtrl))) return;
  const int r = FHiiri.Y;
  TPkOppTieto* opp = OppTieto(r);
  if (dynamic_cast<TPkOppNimiSarake*>(FNykSarake)) {
    if (FValintaLista->Count() > 0) {
      LisaaOppilaat(FValintaLista->GetSelectedItems(QByteArray()), true);
      if (FNimiEdit) ValitseSolu(0, FOppLkm + 1);
    }
  } else if (dynamic_cast<TPkLisatiedSarake*>(FNykSarake)) {
    if (opp) {
      // Remarks store the chosen item's text, other link columns its number. This test has to come
      // before the link column test, because a remarks column would pass that one too.
      FNykSarake->TallennaTeksti(r, FValintaLista->Items()->Strings(FValintaLista->ItemIndex()));
      SetGridSolu(FHiiri.X, r, FNykSarake->TxtData(r, opp->Suoritus()));
    }
  } else if (auto* l = dynamic_cast<TPkLinkSarake*>(FNykSarake)) {
    if (opp) {
      l->TallennaLink(r, FValintaLista->GetNum(FValintaLista->ItemIndex()));
      SetGridSolu(FHiiri.X, r, l->TxtData(r, opp->Suoritus()));
      if (r < FOppLkm) ValitseSolu(FHiiri.X, r + 1);
      // The click moved the focus to the list; giving it back lets the user go on with the
      // keyboard in the grid.
      if (FGrid->CanFocus()) FGrid->SetFocus();
    }
  }
  PaivitaTilastot();
}

void TPkPohja::ValintaListaMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbRight || !dynamic_cast<TPkOppNimiSarake*>(FNykSarake)) return;
  // The menu opens a little below the pointer, by a distance that follows the screen's scaling.
  const TPoint p = FValintaLista->ClientToScreen(TPoint(X, Y + ScaleByDpi(20)));
  FPopMenu2->SetPopupComponent(FValintaLista);
  FPopMenu2->Popup(p.X, p.Y);
}
