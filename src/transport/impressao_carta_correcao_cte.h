#pragma once
// The printout of an authorised CT-e correction letter (A4, one line per correction), its PDF
// and its mail to the CT-e's recipient with the processed event file.

#include <QString>

class QWidget;

namespace zx::db {
class Connection;
}

namespace zx::transporte {

// The processed event file the CT-e engine writes when a letter is registered: "110110", the
// access key, the sequence in two digits and "-procEventoCTe.xml", in the CT-e folder.
QString arquivo_evento_carta_correcao_cte(const QString& chave, int seq);

// "CCe_" + the CT-e's number + ".pdf" in the program's temporary folder.
QString arquivo_pdf_carta_correcao_cte(int numero);

// Writes the letter's printout to `arquivo`, whatever its status; false (nothing written) when
// there is no such letter. Throws report::Error when the file cannot be written.
bool grava_pdf_carta_correcao_cte(db::Connection& banco, int empresa, int serie, int numero,
                                  int seq, const QString& arquivo);

// "Imprimir / Email" of the letter window: asks, refuses a missing or unauthorised letter,
// previews it, then mails its PDF and processed event file to the recipient (asking for an
// address when the person has none).
void imprime_carta_correcao_cte(int empresa, int serie, int numero, int seq, QWidget* pai);

}  // namespace zx::transporte
