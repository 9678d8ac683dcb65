// Receivables of cancelled and covenant invoices, boleto numbers and returned invoices

#include "admin/suporte/gatilhos_reparo.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDate>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_receber {

using Linhas = LinhasReparo;
using Parametros = ParametrosReparo;

const QString kConcluida = QStringLiteral("Atualização Concluída com sucesso.");

// The seven key columns of a title, from the first of `linha`, as statement parameters.
const char* const kChaveTitulo[] = {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE",
                                    "NUMERO",  "SERIE", "PARCELA"};
const char* const kOndeTitulo =
    " WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = "
    ":CLIENTE "
    "AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA";

// The row must start with the seven title columns in the order of kChaveTitulo, since value i is
// bound to name i without looking at column names. Queries that feed this function put extra
// columns after those seven, from index 7 on.
Parametros chave_titulo(const std::vector<db::Value>& linha) {
    Parametros p;
    for (std::size_t i = 0; i < std::size(kChaveTitulo); ++i) {
        p.emplace_back(kChaveTitulo[i], linha[i]);
    }
    return p;
}

// Index 4 is the number, 5 the series, 6 the parcel and 3 the customer, so a row of number 1234,
// series 1, parcel 2, customer 77 gives "Título 1234/1 parcela 2 do cliente 77". The four values
// go to a single arg call, so a percent sign inside one of them is not taken for a placeholder.
QString nome_titulo(const std::vector<db::Value>& linha) {
    return QStringLiteral("Título %1/%2 parcela %3 do cliente %4")
        .arg(linha[4].asString(), linha[5].asString(), linha[6].asString(), linha[3].asString());
}

// ---- 2.5.3: boleto numbers of 17 digits ---------------------------------------------------

void atualiza_numero_boletos(Tfrmsuporte&) {
    // Each repair here follows the same path: ask first and leave with nothing touched if the
    // answer is no, then select, update row by row, confirm the transaction and only then show the
    // closing message.
    if (!confirma_reparo(QStringLiteral("Atualizar as Informações dos Boletos?"))) {
        return;
    }
    // All the titles share this transaction and there is one confirma after the loop. The
    // selection has no company filter, so titles of every company are covered, and the EMPRESA in
    // each key keeps an update on its own title.
    TransacaoReparo transacao;
    for (const auto& linha :
         transacao.seleciona("SELECT EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                             "NUMERO_BOLETO_BANCARIO FROM "
                             "MOV_CONTAS_RECEBER WHERE NUMERO_BOLETO_BANCARIO <> '' AND "
                             "NUMERO_BOLETO_BANCARIO IS NOT NULL")) {
        // Index 7 is the first column after the key. The test below also skips a number of exactly
        // 17 characters, so one already at the target width is not written again.
        const QString numero = linha[7].asString();
        // A longer number is some other bank's and is left as it is.
        if (numero.size() >= 17) {
            continue;
        }
        // The key parameters serve the WHERE of kOndeTitulo; the new number is added after them
        // for the SET part. Only titles with fewer than 17 characters in the number get this far.
        Parametros p = chave_titulo(linha);
        p.emplace_back("NUMERO_BOLETO_BANCARIO", db::Value(completa_zeros_esquerda(numero, 17)));
        transacao.executa(
            std::string(
                "UPDATE MOV_CONTAS_RECEBER SET NUMERO_BOLETO_BANCARIO = :NUMERO_BOLETO_BANCARIO") +
                kOndeTitulo,
            p, nome_titulo(linha));
    }
    transacao.confirma();
    mostra_mensagem(kConcluida);
}

// ---- 2.5.4: series and number of the invoices a return references -------------------------

void busca_notas_referenciadas(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja atualizar as Series/Numeros das Notas Fiscais Referenciadas?"))) {
        return;
    }
    const Parametros empresa = {{"EMPRESA", db::Value(empresa_atual)}};
    TransacaoReparo transacao;
    // Several returns may reference the same key. The update at the end of the loop goes by key
    // and not by row, so the first pass already covers all the rows holding it and a second one
    // would repeat the same work.
    std::set<QString> vistas;
    for (const auto& ref : transacao.seleciona(
             "SELECT I.IDENTIFICACAO_ARQUIVO_XML FROM MOV_NOTA_FISCAL_VENDA N LEFT OUTER JOIN "
             "MOV_IT_NOTA_VENDA_REFERENCIADA I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND "
             "I.NUMERO = "
             "N.NUMERO) WHERE N.EMPRESA = :EMPRESA AND N.FINALIDADE_EMISSAO_NFE = :DEVOLUCAO",
             {{"EMPRESA", db::Value(empresa_atual)}, {"DEVOLUCAO", db::Value("Devolução")}})) {
        // A return without references gives a row with no key; each key is looked up once.
        if (ref[0].isNull() || !vistas.insert(ref[0].asString()).second) {
            continue;
        }
        const QString chave = ref[0].asString();
        // The invoice is found by the name of its XML file: the digits taken from the key followed
        // by "-nfe.xml". Only the first row of the answer is used.
        const auto nota = transacao.seleciona(
            "SELECT N.SERIE, N.NUMERO FROM MOV_NOTA_FISCAL_VENDA N WHERE N.EMPRESA = :EMPRESA AND "
            "N.IDENTIFICACAO_ARQUIVO_XML_NFE = :IDENTIFICACAO_XML",
            {{"EMPRESA", db::Value(empresa_atual)},
             {"IDENTIFICACAO_XML",
              db::Value(extrai_somente_numeros(chave) + QStringLiteral("-nfe.xml"))}});
        // Another issuer's document is not among the company's invoices: it stays empty.
        if (nota.empty() || nota[0][0].isNull() || nota[0][0].asString().trimmed().isEmpty() ||
            nota[0][1].isNull() || nota[0][1].asInteger() <= 0) {
            // The reference keeps its present series and number when there is no invoice, the
            // series is null or blank, or the number is null, zero or negative. The empty() test
            // has to come first, because the others read row 0.
            continue;
        }
        // The condition takes the key exactly as the reference row stores it, not the digits used
        // to find the invoice. With the cleaned form, a row whose stored key has other characters
        // would not match.
        const Parametros onde = {{"EMPRESA", db::Value(empresa_atual)}, {"IDENTIFICACAO", ref[0]}};
        for (const auto& linha : transacao.seleciona(
                 "SELECT EMPRESA, SERIE, NUMERO, SEQ FROM MOV_IT_NOTA_VENDA_REFERENCIADA "
                 "WHERE EMPRESA = :EMPRESA AND IDENTIFICACAO_ARQUIVO_XML = :IDENTIFICACAO",
                 onde)) {
            // The rows about to change are handed to protege before the update runs. The selection
            // has the same WHERE and the same `onde` parameters as the update, so both cover the
            // same rows; a change to one condition must be made in the other.
            transacao.protege(QStringLiteral("MOV_IT_NOTA_VENDA_REFERENCIADA"),
                              {{QStringLiteral("EMPRESA"), linha[0].asString()},
                               {QStringLiteral("SERIE"), linha[1].asString()},
                               {QStringLiteral("NUMERO"), linha[2].asString()},
                               {QStringLiteral("SEQ"), linha[3].asString()}});
        }
        // SERIE and NUMERO are here the new values for SERIE_NOTA_FISCAL and NUMERO_NOTA_FISCAL.
        // They are not the SERIE and NUMERO of the reference row, which name the return itself and
        // stay out of the WHERE.
        Parametros p = onde;
        p.emplace_back("SERIE", nota[0][0]);
        p.emplace_back("NUMERO", nota[0][1]);
        transacao.executa(
            "UPDATE MOV_IT_NOTA_VENDA_REFERENCIADA SET SERIE_NOTA_FISCAL = :SERIE, "
            "NUMERO_NOTA_FISCAL = :NUMERO "
            "WHERE EMPRESA = :EMPRESA AND IDENTIFICACAO_ARQUIVO_XML = :IDENTIFICACAO",
            p, QStringLiteral("Nota Fiscal Referenciada ") + chave);
    }
    transacao.confirma();
    mostra_mensagem(
        QStringLiteral("Serie/Numero das Notas Fiscais Referenciadas Atualizado com Sucesso..."));
}

// ---- 2.6.5: receivables of cancelled invoices ---------------------------------------------

// A title never paid: its balance is still its value and no payment row points at it.
const char* const kTituloSemPagamento =
    " AND ABS(COALESCE(R.SALDO, 0) - COALESCE(R.VALOR, 0)) < 0.005 AND NOT EXISTS (SELECT 1 FROM "
    "MOV_IT_CONTAS_RECEBER P WHERE P.EMPRESA = R.EMPRESA AND P.CAIXA = R.CAIXA AND P.DOCUMENTO = "
    "R.DOCUMENTO AND P.CLIENTE = R.CLIENTE AND P.NUMERO = R.NUMERO AND P.SERIE = R.SERIE AND "
    "P.PARCELA = "
    "R.PARCELA)";
// This piece gives the table the alias R that kTituloSemPagamento refers to, so it must come first
// when the two are joined. The delete and the count both start from it, which keeps them on the
// same set of titles.
const char* const kTitulosNota =
    " FROM MOV_CONTAS_RECEBER R WHERE R.EMPRESA = :EMPRESA AND R.SERIE = :SERIE AND R.NUMERO = "
    ":NUMERO AND "
    "R.CLIENTE = :CLIENTE AND R.DOCUMENTO = 'NF' AND R.CAIXA = 'NF'";

void exclui_titulos_notas_canceladas(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja realmente excluir os Titulos a Receber das Notas Fiscais Canceladas?"))) {
        return;
    }
    // Declared outside the inner block because the closing message needs it after the progress
    // bar's block has ended.
    int mantidos = 0;
    {
        BarraReparo barra(
            0, QStringLiteral("Excluindo os Titulos a Receber das Notas Fiscais Canceladas."));
        // The list is declared outside the reading transaction's block, so that transaction is
        // over before the first delete while the rows remain available to the loop.
        Linhas notas;
        {
            TransacaoReparo leitura;
            notas = leitura.seleciona(
                "SELECT EMPRESA, SERIE, NUMERO, CLIENTE FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = "
                ":EMPRESA AND STATUS = 'NFE Cancelada' ORDER BY 1, 2, 3, 4",
                {{"EMPRESA", db::Value(empresa_atual)}});
        }
        // What the customer paid stays: only titles never paid go, each invoice on its own.
        for (const auto& nota : notas) {
            // The series goes as text because it is compared with the title's series;
            // arruma_cliente_convenio likewise casts the invoice's series to VARCHAR before
            // comparing the two.
            const Parametros p = {{"EMPRESA", nota[0]},
                                  {"SERIE", db::Value(nota[1].asString())},
                                  {"NUMERO", nota[2]},
                                  {"CLIENTE", nota[3]}};
            // A new transaction for each invoice means that a failure in a later one does not undo
            // the deletes already confirmed.
            TransacaoReparo transacao;
            // A title goes only if its balance differs from its value by less than 0.005 and it
            // has no payment row. With a value of 100.00 and a balance of 99.99 the difference is
            // 0.01, so the title stays even without a payment row.
            transacao.executa(
                std::string("DELETE") + kTitulosNota + kTituloSemPagamento, p,
                QStringLiteral("Nota Fiscal %1/%2").arg(nota[1].asString(), nota[2].asString()));
            // The count runs after the delete and in the same transaction, so it sees only the
            // titles left behind. For an invoice with three parcels, one of them paid, two are
            // deleted and 1 is added here. COUNT(*) gives one row even when nothing matches, so
            // reading [0][0] needs no test for an empty result.
            mantidos += transacao.seleciona(std::string("SELECT COUNT(*)") + kTitulosNota, p)[0][0]
                            .asInteger();
            transacao.confirma();
        }
    }
    mostra_mensagem(
        kConcluida +
        (mantidos > 0 ? obtem_quebra_linha() +
                            QStringLiteral("%1 títulos com pagamento foram mantidos.").arg(mantidos)
                      : QString()));
}

// ---- 2.6.6: titles of covenant invoices in the covenant's name ----------------------------

void arruma_cliente_convenio(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja atualizar o Cliente das Notas Fiscais que Possuem Convênio?"))) {
        return;
    }
    // The join compares the series as text and takes only invoices with a covenant above zero.
    // Titles already in the covenant's name are not selected, so a second run does not touch them
    // again.
    TransacaoReparo transacao;
    for (const auto& linha : transacao.seleciona(
             "SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA, "
             "N.CONVENIO FROM "
             "MOV_CONTAS_RECEBER R JOIN MOV_NOTA_FISCAL_VENDA N ON (N.EMPRESA = R.EMPRESA AND "
             "CAST(N.SERIE AS VARCHAR(10)) = R.SERIE AND N.NUMERO = R.NUMERO) WHERE R.EMPRESA = "
             ":EMPRESA AND "
             "R.DOCUMENTO = 'NF' AND R.CAIXA = 'NF' AND N.CONVENIO > 0 AND R.CLIENTE <> N.CONVENIO "
             "ORDER BY "
             "R.EMPRESA, R.CAIXA, R.DOCUMENTO",
             {{"EMPRESA", db::Value(empresa_atual)}})) {
        // The key still carries the old customer, which the WHERE needs, while the new one travels
        // under the separate name CONVENIO. CLIENTE is both the column being set and part of the
        // key, so the two values must not share a parameter.
        Parametros p = chave_titulo(linha);
        p.emplace_back("CONVENIO", linha[7]);
        // The payments follow their title, so its balance still matches them.
        for (const char* tabela : {"MOV_CONTAS_RECEBER", "MOV_IT_CONTAS_RECEBER"}) {
            transacao.executa(
                std::string("UPDATE ") + tabela + " SET CLIENTE = :CONVENIO" + kOndeTitulo, p,
                nome_titulo(linha));
        }
    }
    transacao.confirma();
    mostra_mensagem(QStringLiteral("Titulos a Receber Atualizados com Sucesso..."));
}

// ---- 2.6.7: open titles settled by issue date ---------------------------------------------

void baixa_titulos_emissao(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral("Deseja baixar os titulos a receber em aberto?"))) {
        return;
    }
    // Without a period the repair ends here, before the progress bar and the transaction exist.
    const auto periodo = pergunta_periodo(janela);
    if (!periodo) {
        return;
    }
    {
        BarraReparo barra(0);
        TransacaoReparo transacao;
        // The note has 18 characters, its leading space included, so the old text is cut to 80 -
        // 18 = 62. An observation of 80 characters keeps its first 62 and fills the column
        // exactly. A longer note here leaves less of the old text.
        const QString sufixo = QStringLiteral(" Baixa automática.");
        for (const auto& linha :
             transacao.seleciona("SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, "
                                 "R.SERIE, R.PARCELA, R.EMISSAO, "
                                 "R.OBSERVACAO, R.SALDO FROM MOV_CONTAS_RECEBER R WHERE R.EMPRESA "
                                 "= :EMPRESA AND R.SALDO > 0 AND "
                                 "R.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL ORDER BY "
                                 "R.EMPRESA, R.CAIXA, R.DOCUMENTO",
                                 {{"EMPRESA", db::Value(empresa_atual)},
                                  {"DATA_INICIAL", db::Value(periodo->inicial)},
                                  {"DATA_FINAL", db::Value(periodo->final_)}})) {
            Parametros p = chave_titulo(linha);
            // The settlement is dated with the title's issue date, not with the day the repair
            // runs. The same parameter later fills ULTIMA_DATA_PAGAMENTO.
            p.emplace_back("DATA_BAIXA", linha[7]);
            // Index 9 is the open balance. A title of 300 with 100 already paid has a balance of
            // 200, so the new payment is 200 and the payments add up to 300, which agrees with the
            // zero balance set afterwards.
            p.emplace_back("VALOR_PAGO", linha[9]);
            // The insert below takes its sequence from MAX(SEQ) over the title's payments: none
            // gives 1, a highest of 3 gives 4. An aggregate without GROUP BY returns one row even
            // for a title without payments, so the insert has a row to write there too.
            p.emplace_back("USUARIO", db::Value(usuario_logado));
            // The settlement is a payment row of what was still owed, so the title's balance
            // stays its value less its payments.
            transacao.executa(
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, "
                "SEQ, DATA_PAGAMENTO, VALOR_PAGO, USUARIO_SISTEMA) SELECT :EMPRESA, :CAIXA, "
                ":DOCUMENTO, :CLIENTE, "
                ":NUMERO, :SERIE, :PARCELA, COALESCE(MAX(SEQ), 0) + 1, :DATA_BAIXA, :VALOR_PAGO, "
                ":USUARIO FROM "
                "MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = "
                ":DOCUMENTO AND "
                "CLIENTE = :CLIENTE AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA",
                p, nome_titulo(linha));
            // The two removals drop USUARIO and VALOR_PAGO, which the title's update does not
            // name, and leave the key and DATA_BAIXA. They depend on the order of the emplace_back
            // calls above: a parameter added after USUARIO would be dropped in place of
            // VALOR_PAGO.
            p.pop_back();
            p.pop_back();
            // The column holds 80 characters: the old text gives way to the note.
            const QString observacao = linha[8].asString().left(80 - sufixo.size()) + sufixo;
            p.emplace_back("OBSERVACAO", db::Value(observacao));
            // With the balance at zero the title no longer meets SALDO > 0, so running the repair
            // again over the same period does not settle it twice.
            transacao.executa(
                std::string("UPDATE MOV_CONTAS_RECEBER SET SALDO = 0, SALDO_LIQUIDO = 0, "
                            "ULTIMA_DATA_PAGAMENTO = :DATA_BAIXA, OBSERVACAO = :OBSERVACAO") +
                    kOndeTitulo,
                p, nome_titulo(linha));
        }
        // The payment rows and the zeroed balances of the whole period are confirmed together, so
        // no title is stored with one and not the other.
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Titulos a Receber Atualizados com Sucesso..."));
}

// ---- 2.6.8: each order's status on its items ----------------------------------------------

// The update triggers of the order items (a trigger of several events included): the named
// one of old installations does not exist here.
std::vector<QString> gatilhos_alteracao_itens() {
    std::vector<QString> nomes;
    // The system tables pad names with blanks, hence the TRIM. Triggers already inactive are left
    // out of the list, and a null flag counts as zero, meaning a user trigger that is active.
    db::Statement st(dm->Firebird,
                     "SELECT TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_TYPE FROM RDB$TRIGGERS WHERE "
                     "RDB$RELATION_NAME = "
                     "'MOV_IT_PEDIDO_VENDA' AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                     "COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0");
    st.execute();
    while (st.next()) {
        // The type holds up to three events of two bits each after the phase bit; 2 is update.
        const int codigo = st.field(1).asInteger() - 1;
        // The first event is stored one lower than the other two, hence its + 1. Type 3 (before
        // update) gives codigo 2 and a first event of 2. Type 17 (before insert or update) gives
        // codigo 16, first event 1 and second event 2. Testing the first event alone would miss
        // the second case.
        const int eventos[] = {((codigo >> 1) & 3) + 1, (codigo >> 3) & 3, (codigo >> 5) & 3};
        if (eventos[0] == 2 || eventos[1] == 2 || eventos[2] == 2) {
            nomes.push_back(st.field(0).asString());
        }
    }
    return nomes;
}

void atualiza_status_itens_pedido(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja realmente atualizar o status do item do Pedido de Venda?"))) {
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Atualizando o registro."));
        const Parametros empresa = {{"EMPRESA", db::Value(empresa_atual)}};
        {
            // The check runs in a transaction of its own that ends with this block. A single order
            // with status Liberado is enough to stop the repair, before any trigger or item is
            // touched.
            TransacaoReparo leitura;
            if (!leitura
                     .seleciona("SELECT FIRST 1 P.NUMERO FROM MOV_PEDIDO_VENDA P WHERE P.EMPRESA = "
                                ":EMPRESA AND "
                                "P.STATUS = 'Liberado'",
                                empresa)
                     .empty()) {
                mostra_mensagem(
                    QStringLiteral("Existem pedidos de venda com status Liberados.") +
                    obtem_quebra_linha() +
                    QStringLiteral("É necessário efetuar o faturamento antes para poder "
                                   "atualizar o status."));
                return;
            }
        }
        // Active update triggers would fire for each item changed below. The object must stay in a
        // named local for the rest of the block, and being declared before `transacao` it is
        // destroyed after it.
        const auto desligados = GatilhosDesligados::por_nome(gatilhos_alteracao_itens());
        // One unit of work: every item or none.
        TransacaoReparo transacao;
        // IS DISTINCT FROM treats null as a value: an item without status in an order that has one
        // is selected, and a pair of nulls is not. With <> the items without status would be
        // passed over.
        for (const auto& item :
             transacao.seleciona("SELECT I.EMPRESA, I.NUMERO, I.SEQ, P.STATUS FROM "
                                 "MOV_PEDIDO_VENDA P JOIN MOV_IT_PEDIDO_VENDA I "
                                 "ON I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO WHERE P.EMPRESA "
                                 "= :EMPRESA AND I.STATUS IS "
                                 "DISTINCT FROM P.STATUS ORDER BY I.NUMERO, I.SEQ",
                                 empresa)) {
            // The item's key is given to protege before the update that changes it, as in the
            // repair of the referenced invoices.
            transacao.protege(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                              {{QStringLiteral("EMPRESA"), item[0].asString()},
                               {QStringLiteral("NUMERO"), item[1].asString()},
                               {QStringLiteral("SEQ"), item[2].asString()}});
            transacao.executa(
                "UPDATE MOV_IT_PEDIDO_VENDA SET STATUS = :STATUS WHERE EMPRESA = :EMPRESA AND "
                "NUMERO = :NUMERO AND "
                "SEQ = :SEQ",
                {{"STATUS", item[3]}, {"EMPRESA", item[0]}, {"NUMERO", item[1]}, {"SEQ", item[2]}},
                QStringLiteral("Pedido de Venda %1 item %2")
                    .arg(item[1].asString(), item[2].asString()));
        }
        transacao.confirma();
    }
    mostra_mensagem(kConcluida);
}

}  // namespace reparos_receber

// The strings are lookup keys, so their odd spellings, such as "Nmerodos" or "Convnio", must stay
// as they are. The number in front does not identify a repair: two of the keys begin with N265.
// Every function registered takes the support window, though only baixa_titulos_emissao uses it,
// to ask for the period.
void registra_reparos_receber() {
    using namespace reparos_receber;
    registra_reparo(QStringLiteral("N28AtualizaoNmerodos1"), atualiza_numero_boletos);
    registra_reparo(QStringLiteral("N265BuscaraSerieNumerodasNotasFiscaisReferenciadas1"),
                    busca_notas_referenciadas);
    registra_reparo(
        QStringLiteral("N264ExcluirosTitulosaReceberPendentesdasNotasFiscaisCanceladas1"),
        exclui_titulos_notas_canceladas);
    registra_reparo(QStringLiteral("N265ArrumaroClientedosTitulosaReceberquePossuemConvnio1"),
                    arruma_cliente_convenio);
    registra_reparo(QStringLiteral("N266Baixartitulosareceberemabertopelaemisso1"),
                    baixa_titulos_emissao);
    registra_reparo(QStringLiteral("N2661"), atualiza_status_itens_pedido);
}

}  // namespace zx::admin::suporte
