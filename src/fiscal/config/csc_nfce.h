#pragma once
// The NFC-e security code (CSC) and its id, as the tax authority gives them to the company: kept
// in the company's NF-e component configuration (section "NFe", keys "IdCSC" and "CSC" of
// ZxNFe.ini in the company's NF-e folder, shared by every workstation), the CSC sealed with the
// installation's key. The settings routine puts them into the NF-e component before each use.

#include <QString>

class QWidget;

namespace zx::fiscal {

struct CscNfce {
    QString id;   // six digits, zero-padded (empty: none)
    QString csc;  // in clear
};

QString arquivo_configuracao_nfe();
// A sealed CSC that does not open here raises the sealing's own error (it names the key file).
CscNfce le_csc_nfce();
// Both empty remove them.
void grava_csc_nfce(const CscNfce& csc);

// The window where the user types them ("CSC da NFC-e" of the company settings' NFC-e page).
void edita_csc_nfce(QWidget* pai);

}  // namespace zx::fiscal
