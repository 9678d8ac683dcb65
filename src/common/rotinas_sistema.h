#pragma once
// Small routines of the main window, the support tools and the document windows: background
// picture, the user row, screen descriptions from the menu, services, random codes, NSU.

#include <QString>

#include <utility>
#include <vector>

class QLabel;

namespace zx {
namespace db {
class ClientDataSet;
class Connection;
class Provider;
class Transaction;
}  // namespace db
namespace os {
class ServiceManager;
}

// Shows the first picture that loads of picture/fundo_<company>.jpg, .jpeg, .bmp, then
// picture/fundo.jpg, .jpeg, .bmp; leaves the label as it was when none does.
bool carrega_imagem_fundo_menu(QLabel* imagem);
// Reopens the user row for the login company and user when CAD_USUARIO_SISTEMA has the
// desktop-icon, assistance and print-default columns; false (untouched) otherwise.
bool reabre_usuario_sistema(db::Connection& banco, db::Provider& provedor,
                            db::ClientDataSet& usuario);
// The menu's leaf entries (component name, caption) become the descriptions of the screens
// "frm" + name; separators ("-") are passed over. Commits `transacao` (retaining) after each.
void atualiza_descricao_telas_menu(db::Connection& banco, db::Transaction& transacao,
                                   const std::vector<std::pair<QString, QString>>& entradas);
// The printer the program prints on when none is named: the system's default.
QString obtem_impressora_padrao();
// The state code of a service (1 stopped, 4 running, 7 paused...); 0 when it cannot be
// queried or lives on another machine.
int obtem_estado_servico(const QString& maquina, const QString& servico,
                         os::ServiceManager& gerenciador);
// 1 to 99999999, the numeric code of a new fiscal document.
int gera_numero_aleatorio();
// The company's greatest NSU_NOTA_FISCAL plus 1.
int obtem_proximo_nsu_nota_fiscal(db::Connection& banco);
// An invoice's NSU as a number, NULL when the text is none. Stored as text: the highest is the
// numeric one ("10" after "9"), and a value that is no number cannot stop the count. The
// descending index of the sales invoices on this expression (an update step makes it) gives the
// highest at once; the statement must name it exactly so for the engine to walk that index.
inline constexpr const char* kNsuNumericoNotaFiscal =
    "IIF(TRIM(NSU_NOTA_FISCAL) SIMILAR TO '[0-9]{1,18}', CAST(TRIM(NSU_NOTA_FISCAL) AS BIGINT), NULL)";

}  // namespace zx
