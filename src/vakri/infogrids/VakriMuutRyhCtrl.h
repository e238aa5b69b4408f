// The entity grids: the base of the grids that list the timetabling
// objects of one kind, their column catalogue and column classes.
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuutRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOpettajat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOppilaat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
