// The school deleting its objects: each taken off the lists and links that
// refer to it.
#include <vector>

#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"

// ===========================================================================
// TVakriKoulu: deleting
// ===========================================================================

void TVakriKoulu::PoistaListoilta(TVakriBaseClass* Olio) {
  // One raw item pointer serves all the lists below, and what counts as a match is pointer
  // identity, not an equal Idx.
  void* item = VakriItem(Olio);
  PoistaListalta(FPalkit.get(), item);
  PoistaListalta(FRyhmat.get(), item);
  PoistaListalta(FMuutTehtavat.get(), item);
  // The object list is large: find the index range by binary search.
  if (Olio->Idx() != 0) {
    // SortFind takes no argument: FEtsittavaIdx carries the index to look for, so it must be set
    // just before the call.
    FEtsittavaIdx = Olio->Idx();
    int i = FOliot->SortFind();
    if (i >= 0) {
      while (i > 0 && O(FOliot->Items(i - 1))->Idx() == Olio->Idx()) --i;
      // Several objects can share an Idx and the search may land on any of them, so the walk first
      // backs up to the start of the run and then compares pointers. With indexes 3, 5, 5, 5, 8
      // and a hit at position 2, it backs up to 1 and scans 1 to 3. The break matters, as the
      // delete shifts the items after i.
      for (; i < FOliot->Count() && O(FOliot->Items(i))->Idx() == Olio->Idx(); ++i)
        if (FOliot->Items(i) == item) {
          FOliot->Delete(i);
          break;
        }
    }
  } else {
    // An object with Idx 0 cannot be told apart by its index, so it is looked up by pointer
    // instead.
    PoistaListalta(FOliot.get(), item);
  }
  // The object's type is not examined here; each list is simply asked to drop the item. A new
  // object list in the school has to be added to this set, or it would keep a pointer to the
  // deleted object.
  for (TSafeTList* l : {FResurssit.get(), FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(),
                        FHenkilokunta.get(), FMuutResurssit.get(), FKurssit.get(), FJaksot.get(),
                        FJaksoJarjestelmat.get(), FTarjottimet.get(), FSijGrids.get(), FSijPaivat.get(),
                        FSijTunnit.get(), FKiertoTuntiKaaviot.get(), FKiertoTuntiPositiot.get(),
                        FKiertoTuntiPositioTunnit.get(), FKurssiTyypit.get(), FSijoitusTyypit.get(), FProjektit.get(),
                        FTALajit.get(), FSelkarSarakeHaut.get()})
    PoistaListalta(l, item);
  // The event comes last, so a handler that reads the school's lists no longer finds the resource
  // in them.
  if (dynamic_cast<TResurssi*>(Olio) && OnDestroyResurssi) OnDestroyResurssi(this, Olio);
}

// Clears the references that depend on the resource type first, then those any type can have (bars
// and TALajit), and calls Vapauta last, while nothing handled here still points at the resource.
void TVakriKoulu::PoistaResurssi(TResurssi* Res) {
  const uint8_t t = Res->Tyyppi();
  if (t == vakrityyppi::Oppilas) {
    if (Res->MainRyhma()) Res->MainRyhma()->DelOppResurssi(Res);
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      // A group without the student still has its named groups gathered again, since the main
      // group and the groups handled earlier in this loop may have changed.
      if (g->OppilasExists(Res))
        g->DelOppResurssi(Res);
      else
        g->KokoaNimetytRyhmat();
    }
    for (int i = 0; i < FKurssit->Count(); ++i) VakriOlioAs<TKurssi>(FKurssit.get(), i)->DelOppValinta(Res);
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      if (g->SpekulointiResurssit()->Remove(VakriItem(Res)) >= 0) g->AnnounceChange();
    }
  }
  if (t == vakrityyppi::Opettaja)
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      if (g->VastuuOpettaja() == Res) {
        g->SetVastuuOpettaja(nullptr);
        g->AnnounceChange();
      }
    }
  if (t == vakrityyppi::Huone)
    for (int i = 0; i < FOpettajat->Count(); ++i) {
      auto* o = VakriOlioAs<TOpettaja>(FOpettajat.get(), i);
      if (o->Huone() == Res) {
        o->SetHuone(nullptr);
        o->AnnounceChange();
      }
    }
  if (t == vakrityyppi::MuuResurssi)
    for (int i = 0; i < FOpettajat->Count(); ++i) {
      auto* o = VakriOlioAs<TOpettaja>(FOpettajat.get(), i);
      if (o->MuutResurssit()->Remove(VakriItem(Res)) >= 0) o->AnnounceChange();
    }
  if (t == vakrityyppi::Opettaja || t == vakrityyppi::Huone || t == vakrityyppi::MuuResurssi)
    for (int i = 0; i < FKurssit->Count(); ++i) {
      auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
      if (k->Resurssit()->Remove(VakriItem(Res)) >= 0) k->AnnounceChange();
    }
  for (int i = 0; i < FPalkit->Count(); ++i) VakriOlioAs<TPalkki>(FPalkit.get(), i)->DelResurssi(Res);
  Res->VapautaToisenKoulunTALajit();
  // Runs backwards because each round deletes item i. The entry leaves the list and loses its
  // teacher before its deletion is announced, so neither side still refers to the other at that
  // point.
  for (int i = Res->TALajit()->Count() - 1; i >= 0; --i) {
    auto* ta = VakriOlioAs<TTALaji>(Res->TALajit(), i);
    Res->TALajit()->Delete(i);
    if (ta->Opettaja() == Res) ta->SetOpettaja(nullptr);
    ta->AnnounceDelete();
  }
  Res->Vapauta();
}

// Only detaches the group from other groups and from the lists; its bars are handled by
// PoistaRyhmanPalkit, and the group object itself is not released here.
void TVakriKoulu::PoistaRyhma(TRyhma* Ryhma) {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g != Ryhma && ListaSisaltaa(g->NimetytRyhmat(), Ryhma)) {
      g->PuraNimetytRyhmat();
      g->AnnounceChange();
    }
  }
  if (Ryhma->Tyyppi() == vakrityyppi::MuuTehtava) PoistaListalta(FMuutTehtavat.get(), VakriItem(Ryhma));
  const int i = FRyhmat->IndexOf(VakriItem(Ryhma));
  // Absence is accepted only for a group with Idx 0. A group with a real index must be in the
  // list, so its absence is raised as an error.
  if (i < 0) {
    if (Ryhma->Idx() != 0) throw TVakriKantaVirhe(QStringLiteral("Group not found in list."));
    return;
  }
  FRyhmat->Delete(i);
}

void TVakriKoulu::PoistaRyhmanPalkit(TRyhma* Ryhma) {
  TSafeTList* palkit = Ryhma->Palkit();
  for (int i = palkit->Count() - 1; i >= 0; --i) {
    // Handling one bar can shorten the list by more than one, so the index is tested again before
    // use.
    if (i >= palkit->Count()) continue;
    auto* b = VakriOlioAs<TPalkki>(palkit, i);
    QString nimi, johto;
    // The tray name and number are read before any link is changed, so that they can be handed on
    // when the head of the chain goes.
    if (b->IsTarjottimessa() && !b->KetjuPrev) {
      nimi = b->TarjotinNimi();
      johto = b->JohtoNumero();
    }
    // The listed bar may be just an entry to a chain whose links belong to different groups. The
    // walk goes forward to the first link owned by this group; if there is none, the chain is left
    // as it is.
    TPalkki* x = b;
    while (x && x->Ryhma() != Ryhma) x = x->KetjuNext;
    if (!x) continue;
    TPalkki* prev = x->KetjuPrev;
    TPalkki* next = x->KetjuNext;
    if (prev) {
      prev->KetjuNext = next;
      prev->AnnounceChange();
    }
    if (next) {
      // Only when the chain's head is removed does the virtual link have to move to the successor,
      // and that must happen while x is still joined to it. In a chain A, B, C, removing A makes B
      // the head; removing B joins A and C directly.
      if (!prev) x->VaihdaVirtualLink(next, false, false);
      next->SetTarjotinNimi(nimi);
      next->SetJohtoNumero(johto);
      next->KetjuPrev = prev;
      next->AnnounceChange();
    }
    // The bar is cut from its neighbours and its group before Vapauta, so it holds no pointer into
    // the chain that lives on.
    x->KetjuPrev = nullptr;
    x->KetjuNext = nullptr;
    x->SetRyhma(nullptr);
    x->Vapauta();
  }
  palkit->Clear();
}

void TVakriKoulu::PoistaPalkki(TPalkki* Palkki) {
  const int i = FPalkit->IndexOf(VakriItem(Palkki));
  if (i < 0) {
    if (Palkki->Idx() != 0) throw TVakriKantaVirhe(QStringLiteral("Element not found in list."));
    return;
  }
  FPalkit->Delete(i);
}

bool TVakriKoulu::PoistaKurssi(TKurssi* Kurssi) {
  // A course in use is refused, not detached. Use is checked from both sides: the course's own
  // group list and each group's course pointer.
  if (Kurssi->Ryhmat()->Count() > 0) return false;
  for (int i = 0; i < FRyhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(FRyhmat.get(), i)->Kurssi() == Kurssi) return false;
  Kurssi->Vapauta();
  return true;
}

// Works in two passes. The first only checks and collects: an ordinary bar or a tray in the period
// refuses the deletion, and nothing has been changed by then. Reservations do not block; they are
// released in the second pass.
bool TVakriKoulu::PoistaJakso(TJakso* Jakso) {
  std::vector<TPalkki*> varaukset;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (p->Jakso() != Jakso) continue;
    if (!p->IsVaraus()) return false;
    varaukset.push_back(p);
  }
  for (int i = 0; i < FTarjottimet->Count(); ++i)
    if (VakriOlioAs<TTarjotin>(FTarjottimet.get(), i)->Jakso() == Jakso) return false;
  for (auto it = varaukset.rbegin(); it != varaukset.rend(); ++it) {
    (*it)->PoistaSijoitus(EtsiValitultaJaksolta);
    // An unplaced reservation must not keep the deleted period.
    (*it)->SetJakso(nullptr);
    (*it)->AnnounceChange();
  }
  if (TJaksoJarj* jj = Jakso->JaksoJarj()) {
    PoistaListalta(jj->Jaksot(), VakriItem(Jakso));
    jj->AnnounceChange();
  }
  if (FDefaultJakso == Jakso) {
    FDefaultJakso = nullptr;
    AnnounceChange();
  }
  FEkaPaiva = 0;
  FVikaPaiva = 0;
  Jakso->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaJaksoJarjestys(TJaksoJarj* JaksoJarj) {
  if (JaksoJarj->Jaksot()->Count() > 0) return false;
  if (FDefaultJaksoJarj == JaksoJarj) {
    // The default period is cleared along with its system, so that no default period remains
    // without a default system.
    FDefaultJaksoJarj = nullptr;
    FDefaultJakso = nullptr;
    AnnounceChange();
  }
  if (FDefaultJaksoJarjHoplossa == JaksoJarj) {
    FDefaultJaksoJarjHoplossa = nullptr;
    AnnounceChange();
  }
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->ArviointiKerrat() == JaksoJarj) {
      k->SetArviointiKerrat(nullptr);
      k->AnnounceChange();
    }
  }
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->RyhmanArviointiKerrat() == JaksoJarj) {
      g->SetArviointiKerrat(nullptr);
      g->AnnounceChange();
    }
  }
  JaksoJarj->AnnounceDelete();
  return true;
}

void TVakriKoulu::PoistaTarjotin(TTarjotin* Tarjotin) {
  const int i = FTarjottimet->IndexOf(VakriItem(Tarjotin));
  if (i < 0) {
    // Thrown before any bar is touched. A tray with Idx 0 may be missing from the list, but the
    // bars are still gone through for it.
    if (Tarjotin->Idx() != 0) throw TVakriKantaVirhe(QStringLiteral("Group not found in list."));
  } else {
    FTarjottimet->Delete(i);
  }
  // No bar may stay in a deleted tray.
  for (int j = 0; j < FPalkit->Count(); ++j) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), j);
    if (p->Tarjotin() == Tarjotin) {
      p->SetTarjotin(nullptr);
      p->AnnounceChange();
    }
  }
  Tarjotin->AnnounceDelete();
}

// Clears a course type, a placement type or both from the bar's resource records; a null argument
// means that type is not looked for.
void TVakriKoulu::TyhjennaTyypinTiedot(TPalkki* Palkki, TKurssiTyyppi* KTyyppi, TSijoitusTyyppi* STyyppi) {
  TSafeTList* tiedot = Palkki->PalkinResurssienTiedot();
  if (!tiedot) return;
  for (int j = tiedot->Count() - 1; j >= 0; --j) {
    // The list is fetched again each round because handing an emptied record to
    // ChangePalkinResurssinTieto may alter the list or do away with it.
    tiedot = Palkki->PalkinResurssienTiedot();
    if (!tiedot || j >= tiedot->Count()) continue;
    auto* t = VakriOlioAs<TPalkinResurssinTieto>(tiedot, j);
    bool muuttui = false;
    if (KTyyppi && t->KurssiTyyppi() == KTyyppi) {
      t->SetKurssiTyyppi(nullptr);
      muuttui = true;
    }
    if (STyyppi && t->SijoitusTyyppi() == STyyppi) {
      t->SetSijoitusTyyppi(nullptr);
      muuttui = true;
    }
    if (!muuttui) continue;
    if (t->IsEmpty())
      Palkki->ChangePalkinResurssinTieto(t);
    else
      t->AnnounceChange();
  }
}

void TVakriKoulu::PoistaKurssiTyyppi(TKurssiTyyppi* Tyyppi) {
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->KurssiTyyppi() == Tyyppi) {
      k->SetKurssiTyyppi(nullptr);
      k->AnnounceChange();
    }
  }
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->RyhmanKurssiTyyppi() == Tyyppi) {
      g->SetKurssiTyyppi(nullptr);
      g->AnnounceChange();
    }
  }
  for (int i = FPalkit->Count() - 1; i >= 0; --i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    TyhjennaTyypinTiedot(p, Tyyppi, nullptr);
    if (p->PalkinKurssiTyyppi() == Tyyppi) {
      p->SetPalkinKurssiTyyppi(nullptr);
      p->AnnounceChange();
    }
  }
  for (int i = 0; i < FSijoitusTyypit->Count(); ++i) {
    auto* s = VakriOlioAs<TSijoitusTyyppi>(FSijoitusTyypit.get(), i);
    if (s->KurssiTyyppi() == Tyyppi) {
      s->SetKurssiTyyppi(nullptr);
      s->AnnounceChange();
    }
  }
  // This placement type is held in a field of its own, so it is checked separately from the list
  // above.
  if (FVarattuSijoitus->KurssiTyyppi() == Tyyppi) FVarattuSijoitus->SetKurssiTyyppi(nullptr);
  Tyyppi->Vapauta();
}

QString TVakriKoulu::PoistaSijoitusTyyppi(TSijoitusTyyppi* Tyyppi) {
  for (int i = FPalkit->Count() - 1; i >= 0; --i) {
    if (i >= FPalkit->Count()) continue;
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    TyhjennaTyypinTiedot(p, nullptr, Tyyppi);
    if (p->PalkinSijoitusTyyppi() != Tyyppi) continue;
    // Three outcomes: an ordinary bar just loses the type, a placed reservation also loses its
    // placement but is kept, and an unplaced reservation is deleted.
    if (!p->IsVaraus()) {
      p->SetPalkinSijoitusTyyppi(nullptr);
      p->AnnounceChange();
    } else if (p->IsSijoitus()) {
      p->PoistaSijoitus(EtsiValitultaJaksolta);
      // The kept reservation must not point at the deleted type.
      p->SetPalkinSijoitusTyyppi(nullptr);
      p->AnnounceChange();
    } else {
      p->SetPalkinSijoitusTyyppi(nullptr);
      p->AnnounceDelete();
    }
  }
  for (int i = FKurssit->Count() - 1; i >= 0; --i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->SijoitusTyyppi() == Tyyppi) {
      k->SetSijoitusTyyppi(nullptr);
      k->AnnounceChange();
    }
  }
  Tyyppi->Vapauta();
  return QStringLiteral("ok");
}

bool TVakriKoulu::PoistaProjekti(TProjekti* Projekti) {
  for (int i = 0; i < FRyhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(FRyhmat.get(), i)->Projekti() == Projekti) return false;
  Projekti->Vapauta();
  return true;
}

bool TVakriKoulu::PoistaTALaji(TTALaji* TALaji) {
  if (TOpettaja* o = TALaji->Opettaja()) {
    PoistaListalta(o->TALajit(), VakriItem(TALaji));
    o->AnnounceChange();
  }
  TALaji->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaSijGrid(TSijGrid* Grid) {
  if (!Grid) return false;
  if (FDefaultGrid == Grid) {
    FDefaultGrid = nullptr;
    AnnounceChange();
  }
  // The day grid goes through PoistaSijGridPaiva, which also takes it out of any other grid that
  // uses it.
  if (TSijGridPaiva* d = Grid->PaivaGrid()) PoistaSijGridPaiva(d);
  Grid->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaSijGridPaiva(TSijGridPaiva* Paiva) {
  if (!Paiva) return false;
  for (int i = 0; i < FSijGrids->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
    bool muuttui = false;
    for (int j = 0; j < g->Paivat()->Count(); ++j)
      if (g->Paivat()->Items(j) == VakriItem(Paiva)) {
        // The slot is set to null instead of deleted so that the other days keep their positions:
        // A, B, C without B becomes A, null, C, and C stays at index 2.
        g->Paivat()->SetItems(j, nullptr);
        muuttui = true;
      }
    if (muuttui) g->AnnounceChange();
  }
  // Deleting a lesson also deletes its alternative, which may be in the same day. If items 3 and 2
  // of four go together, the count drops to 2 and the round for i = 2 must be skipped.
  for (int i = Paiva->Tunnit()->Count() - 1; i >= 0; --i)
    if (i < Paiva->Tunnit()->Count()) PoistaSijGridTunti(VakriOlioAs<TSijGridTunti>(Paiva->Tunnit(), i));
  Paiva->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaSijGridTunti(TSijGridTunti* Tunti) {
  if (!Tunti) return false;
  for (int i = FKiertoTuntiPositioTunnit->Count() - 1; i >= 0; --i) {
    if (i >= FKiertoTuntiPositioTunnit->Count()) continue;
    auto* pt = VakriOlioAs<TKiertoTuntiPositioTunti>(FKiertoTuntiPositioTunnit.get(), i);
    if (pt->Tunti() == Tunti) PoistaKiertoTuntiPositioTunti(pt);
  }
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (!ListaSisaltaa(p->GridTunnit(), Tunti)) continue;
    if (p->IsSijoitus()) {
      // The placed bar keeps its time without the grid: start and length are read before the
      // lessons are cleared, then stored in the bar itself. A placement from 480 to 525 is stored
      // as start 480 and length 45.
      const int alkaa = p->SijoitusAlkaa();
      const int kesto = p->SijoitusLoppuu() - alkaa;
      p->SetAlkaa(static_cast<uint16_t>(alkaa));
      p->SetMinuutteja(kesto);
      p->GridTunnit()->Clear();
    } else {
      // An unplaced bar may carry grid lessons too; it must not keep this one.
      p->GridTunnit()->Remove(VakriItem(Tunti));
    }
    p->AnnounceChange();
  }
  if (TSijGridTunti* alt = Tunti->AltTunti()) {
    // Recursion follows the alternatives to the last one, which is deleted first. The inner call
    // also clears this lesson's link through AltEmo.
    if (!PoistaSijGridTunti(alt)) return false;
    Tunti->SetAltTunti(nullptr);
  }
  for (int i = 0; i < FSijPaivat->Count(); ++i) {
    auto* d = VakriOlioAs<TSijGridPaiva>(FSijPaivat.get(), i);
    if (d->Tunnit()->Remove(VakriItem(Tunti)) >= 0) d->AnnounceChange();
  }
  if (TSijGridTunti* emo = Tunti->AltEmo()) {
    emo->SetAltTunti(nullptr);
    emo->AnnounceChange();
    Tunti->SetAltEmo(nullptr);
  }
  Tunti->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaKiertoTuntiKaavio(TKiertoTuntiKaavio* Kaavio) {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    // Checked for all groups before anything is removed, so a chart in use keeps all its
    // positions.
    TKiertoTuntiPositio* p = VakriOlioAs<TRyhma>(FRyhmat.get(), i)->KiertoTuntiPositio();
    if (p && p->Kaavio() == Kaavio) return false;
  }
  for (int i = Kaavio->Positiot()->Count() - 1; i >= 0; --i)
    PoistaKiertoTuntiPositio(VakriOlioAs<TKiertoTuntiPositio>(Kaavio->Positiot(), i));
  Kaavio->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaKiertoTuntiPositio(TKiertoTuntiPositio* Positio) {
  for (int i = 0; i < FRyhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(FRyhmat.get(), i)->KiertoTuntiPositio() == Positio) return false;
  if (TKiertoTuntiKaavio* k = Positio->Kaavio()) {
    PoistaListalta(k->Positiot(), VakriItem(Positio));
    k->AnnounceChange();
  }
  // Each call takes its lesson out of this same list, hence the backward order.
  for (int i = Positio->Tunnit()->Count() - 1; i >= 0; --i)
    PoistaKiertoTuntiPositioTunti(VakriOlioAs<TKiertoTuntiPositioTunti>(Positio->Tunnit(), i));
  Positio->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaKiertoTuntiPositioTunti(TKiertoTuntiPositioTunti* Tunti) {
  if (TKiertoTuntiPositio* p = Tunti->Positio()) {
    PoistaListalta(p->Tunnit(), VakriItem(Tunti));
    p->AnnounceChange();
  }
  Tunti->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaSelkarSarakeHaku(TSelkarSarakeHaku* Haku) {
  Haku->Vapauta();
  return true;
}
