#pragma once
// What the partners' and carriers' sheet tools share: the names their captions and questions
// give the installation's marketplaces and carriers, the run of a tool over a sheet in one
// transaction of its own, and dates read by the positions of their characters.

#include "admin/suporte/codigos_instalacao.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace zx {
struct Planilha;
namespace db {
class Transaction;
class Value;
}  // namespace db
}  // namespace zx

namespace zx::admin::suporte {

class ArquivoSite;
class Tfrmsuporte;
class TransacaoReparo;

inline const QString kFiltroPlanilhaCsv =
    QStringLiteral("CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx");
// The carriers' sheets come from the spreadsheet program: "xls" is proposed first.
inline const QString kFiltroPlanilhaXls =
    QStringLiteral("Excel(xls)|*.xls|CSV|*.csv|Excel(xlsx)|*.xlsx");
inline const QString kAbrindoArquivo = QStringLiteral("Abrindo arquivo. Aguarde...");

// The person's registered name (CAD_PESSOA.NOME, trimmed); empty when the code is not registered.
QString nome_pessoa_registrada(int codigo);
// What a caption or question calls the installation's person: its registered name, else
// `sem_cadastro` ("%1" there stands for the code). A code the INI spoils gives `sem_cadastro`
// with the INI's text, so a menu still opens; the tool itself then tells the fault.
QString nome_pessoa_instalacao(CodigoInstalacao codigo, const QString& sem_cadastro);
// False, with "A transportadora 60 não está cadastrada. Verifique..." shown, when the carrier
// whose rows a tool would write is not registered.
bool transportadora_cadastrada(int codigo);

// The file chosen under `filtro` (cancel ends the tool), the progress window with `texto` while
// the sheet loads into the window's grid, then `corpo` over the sheet in one transaction of the
// tool's own, which `corpo` confirms once its work (and its file) is complete. Whatever `corpo`
// leaves unconfirmed is rolled back; a refused cell (ErroCelula) shows its row and column instead
// of the closing message. The message `corpo` gives (none when empty) is shown after the
// progress window closes.
void executa_ferramenta_planilha(
    Tfrmsuporte& janela, const QString& filtro, const QString& texto,
    const std::function<QString(const Planilha&, TransacaoReparo&)>& corpo);

// The same for the tools that leave a file in the company's site folder (CSV proposed first,
// "Abrindo arquivo. Aguarde..."): the folder is checked before any work, `corpo` fills the file,
// which is written whole before the transaction is confirmed, so a failure leaves neither.
void executa_ferramenta_arquivo_site(
    Tfrmsuporte& janela, const QString& nome_arquivo,
    const std::function<QString(const Planilha&, TransacaoReparo&, ArquivoSite&)>& corpo);

// The sales invoice marked as delivered to its customer on `entrega`, changed today, its row
// hash refreshed with the transaction.
void marca_nota_entregue_cliente(TransacaoReparo& transacao, const db::Value& empresa,
                                 const db::Value& serie, const db::Value& numero,
                                 const QDate& entrega);

// A date whose day, month and year stand at these 0-based positions of the text (two, two and
// four digits), whatever lies between them: "05-03-2024" and "05/03/2024 10:20" with 0, 3, 6.
std::optional<QDate> data_por_posicoes(const QString& texto, int dia, int mes, int ano);

// The first payment condition of the company in use (lowest code) whose last item is number
// `parcelas`: the condition of a marketplace order paid in that many instalments; 0 when none.
int condicao_pagamento_parcelas(db::Transaction* transacao, int parcelas);

}  // namespace zx::admin::suporte
