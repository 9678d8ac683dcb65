// Sales and purchase order repairs: shares, numbers, labels, menu descriptions

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/ferramentas_planilha.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/arvore_menu.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/planilha.h"
#include "common/rotinas_sistema.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "database/server_logic/status_nota_venda.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"
#include "platform/ui/formato.h"
#include "platform/ui/message_driver.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_pedidos {

using Parametros = ParametrosReparo;
using Linhas = LinhasReparo;

// Lets the sums and products in this unit run without null tests: a null amount counts as 0, so an
// item without a volume gives 0 labels and an order without freight shares 0.
double numero(const db::Value& v) {
    return v.isNull() ? 0.0 : v.asDouble();
}

// ---- 2.6.9: the sales-order number of purchase-order items ------------------------------------

void preenche_pedido_venda_pedido_compra(Tfrmsuporte& janela) {
    // The update is limited to the current company and fills gaps only. Each item is looked up by
    // its NUMERO_ORDEM_COMPRA, and an item whose text matches no sales order stays as it was.
    if (!confirma_reparo(QStringLiteral(
            "Tem certeza que deseja executar a rotina para preencher o campo NUMERO_PEDIDO_VENDA "
            "com base no campo NUMERO_ORDEM_COMPRA?"))) {
        return;
    }
    db::ClientDataSet& itens = janela.cdsit_pedido_compra;
    // The set is closed first so that the open below runs with the EMPRESA parameter set here, not
    // with rows left from an earlier use of the form.
    if (itens.active()) {
        itens.close();
    }
    janela.dspit_pedido_compra.param("EMPRESA") = empresa_atual;
    itens.open();
    // Goes to the last row before recordCount() sizes the bar; the loop then returns to the first
    // row itself.
    itens.last();
    {
        BarraReparo barra(itens.recordCount(), QStringLiteral("Atualizando registros. Aguarde..."));
        // One statement serves the whole loop: each pass sets both parameters again, executes,
        // reads at most one row and closes it before the next pass.
        db::Statement pedido(
            dm->Firebird,
            R"sql(SELECT NUMERO FROM MOV_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA AND TRIM(NUMERO_ORDEM_COMPRA) = :ORDEM ORDER BY NUMERO)sql");
        itens.first();
        while (!itens.eof()) {
            // Trimmed here because the query compares against TRIM(NUMERO_ORDEM_COMPRA); blanks
            // left on this side would keep equal texts from matching.
            const QString ordem = itens.fieldByName("NUMERO_ORDEM_COMPRA").asString().trimmed();
            // An item that already has its order is left alone, wherever its code points now.
            if (itens.fieldByName("NUMERO_PEDIDO_VENDA").asInteger() <= 0 && !ordem.isEmpty()) {
                pedido.param("EMPRESA") = empresa_atual;
                pedido.param("ORDEM") = ordem;
                pedido.execute();
                // When several sales orders carry the same text, ORDER BY makes the lowest number
                // win. 0 stands for "none found" and skips the edit.
                const int numero_pedido = pedido.next() ? pedido.field(0).asInteger() : 0;
                pedido.close();
                if (numero_pedido > 0) {
                    itens.edit();
                    itens.fieldByName("NUMERO_PEDIDO_VENDA") = numero_pedido;
                    itens.post();
                    // Each changed item is applied on its own, right after its post, rather than
                    // in one batch at the end.
                    aplica_linha({&itens});
                }
            }
            barra.passo();
            itens.next();
        }
    }
    itens.close();
    mostra_mensagem(QStringLiteral("Rotina Concluída. Verifique..."));
}

// ---- 2.5.5: invoices returned to the company ---------------------------------------------------

void atualiza_devolvido_nota_venda(Tfrmsuporte&) {
    // Works from return invoices to the invoices they reference. The first query collects the
    // referenced XML keys, the inner one finds the company's invoices stored under the matching
    // file name, and those get DEVOLVIDO = '2'. It all runs in one transaction, confirmed after
    // the last reference.
    if (!confirma_reparo(QStringLiteral("Deseja atualizar o campo Devolvido das Notas Fiscais?"))) {
        return;
    }
    TransacaoReparo transacao;
    // The reference may carry the key with letters or blanks: the file name keeps the digits.
    const Linhas referencias = le_linhas_reparo(
        &transacao.transacao(),
        R"sql(SELECT DISTINCT R.IDENTIFICACAO_ARQUIVO_XML
    FROM MOV_NOTA_FISCAL_VENDA D
    JOIN MOV_IT_NOTA_VENDA_REFERENCIADA R ON R.EMPRESA = D.EMPRESA AND R.SERIE = D.SERIE AND R.NUMERO = D.NUMERO
    WHERE D.EMPRESA = :EMPRESA AND D.FINALIDADE_EMISSAO_NFE = :DEVOLUCAO AND R.IDENTIFICACAO_ARQUIVO_XML IS NOT NULL)sql",
        {{"EMPRESA", db::Value(empresa_atual)}, {"DEVOLUCAO", db::Value("Devolução")}});
    for (const auto& r : referencias) {
        // A reference such as "NFe 12 34" becomes "1234-nfe.xml", the form in which
        // IDENTIFICACAO_ARQUIVO_XML_NFE is compared.
        const QString arquivo =
            extrai_somente_numeros(r[0].asString()) + QStringLiteral("-nfe.xml");
        // IS DISTINCT FROM also accepts a null DEVOLVIDO, which a plain <> would drop. DISTINCT
        // above works on the raw text, so two spellings of one key can both arrive here; the
        // second finds no row, because the first update is already visible in this transaction. A
        // second run of the routine skips marked invoices for the same reason.
        const Linhas alvo = le_linhas_reparo(
            &transacao.transacao(),
            R"sql(SELECT EMPRESA, SERIE, NUMERO FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA AND IDENTIFICACAO_ARQUIVO_XML_NFE = :ARQUIVO AND DEVOLVIDO IS DISTINCT FROM '2')sql",
            {{"EMPRESA", db::Value(empresa_atual)}, {"ARQUIVO", db::Value(arquivo)}});
        for (const auto& n : alvo) {
            // Called with the full key of the row, values as text, before the update that touches
            // that same row; keep the two keys in step.
            transacao.protege(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                              {{QStringLiteral("EMPRESA"), n[0].asString()},
                               {QStringLiteral("SERIE"), n[1].asString()},
                               {QStringLiteral("NUMERO"), n[2].asString()}});
            transacao.executa(
                R"sql(UPDATE MOV_NOTA_FISCAL_VENDA SET DEVOLVIDO = '2' WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO)sql",
                {{"EMPRESA", n[0]}, {"SERIE", n[1]}, {"NUMERO", n[2]}},
                QStringLiteral("Nota Fiscal de Venda %1/%2").arg(n[1].asString(), n[2].asString()));
        }
    }
    transacao.confirma();
    mostra_mensagem(QStringLiteral("Notas Fiscais Devolvidas Atualizadas com Sucesso..."));
}

// ---- 2.7.1: freight, discount and expenses shared over the order's items -----------------------

struct Rateio {
    const char* total;    // the order's amount
    const char* rateado;  // the item's share
};
// The position in this table is also the index into the running sums of rateia_pedido, and both
// loops there take their length from it. A further amount needs one more row here and the two
// fields in the datasets.
constexpr Rateio kRateios[] = {
    {"VALOR_FRETE", "VALOR_FRETE_RATEADO"},
    {"VALOR_DESCONTO", "VALOR_DESCONTO_RATEADO"},
    {"VALOR_DESPESA", "VALOR_DESPESA_RATEADO"},
};

// Shares the amounts of the order on the current row of pedido over the rows of itens, which must
// already be open on that same order. A first pass writes each item's proportional part and adds
// up what was written; a second step puts the rounding difference on the first item, so that the
// shares add up to the order's amount at three decimals.
void rateia_pedido(db::ClientDataSet& pedido, db::ClientDataSet& itens) {
    const double total_produto = numero(pedido.fieldByName("TOTAL_PRODUTO").value());
    double somas[std::size(kRateios)] = {};
    itens.first();
    while (!itens.eof()) {
        const double total_item = numero(itens.fieldByName("TOTAL").value());
        for (std::size_t i = 0; i < std::size(kRateios); ++i) {
            // With freight 10, a products total of 30 and three items of 10, each part is 10 / 30
            // * 10 = 3.333, and the sum becomes 9.999.
            const double valor = numero(pedido.fieldByName(kRateios[i].total).value());
            // An order without a products total cannot be shared: the first item takes it all.
            const double parte =
                total_produto != 0 ? arredonda_valor(valor / total_produto * total_item, 3) : 0.0;
            define_campo(itens, kRateios[i].rateado, parte, 3);
            // The rounded part is added, not the exact quotient, since the correction below must
            // make up for what was really stored.
            somas[i] += parte;
        }
        // Posts only when define_campo has left the row in edit state; a row that is still being
        // browsed has nothing to post. The post must come before next().
        if (itens.state() == db::ClientDataSet::State::Edit) {
            itens.post();
        }
        itens.next();
    }
    // Without items there is no row to carry the difference, so the order's amounts stay unshared.
    if (itens.isEmpty()) {
        return;
    }
    itens.first();
    for (std::size_t i = 0; i < std::size(kRateios); ++i) {
        const double valor = numero(pedido.fieldByName(kRateios[i].total).value());
        // Both sides are rounded to three decimals before the comparison, so the tiny binary error
        // of adding doubles does not count as a difference.
        if (arredonda_valor(valor, 3) != arredonda_valor(somas[i], 3)) {
            // Continuing the example, 10 - 9.999 leaves 0.001 and the first item goes from 3.333
            // to 3.334. When the sum came out too high the difference is negative and the first
            // item's share shrinks. With a products total of 0 each part was 0, so the whole
            // amount lands here.
            const double primeira = numero(itens.fieldByName(kRateios[i].rateado).value());
            define_campo(itens, kRateios[i].rateado,
                         arredonda_valor(primeira + (valor - somas[i]), 3), 3);
        }
    }
    if (itens.state() == db::ClientDataSet::State::Edit) {
        itens.post();
    }
}

// Walks the sales orders of a period the user chooses, opens the items of one order at a time, and
// leaves the arithmetic to rateia_pedido. The order rows are only read; the shares are written to
// the items.
void rateia_frete_desconto_pedido(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral("Deseja realmente ratear o valor do Frete, Desconto e "
                                        "Despesa nos Pedidos de Venda?"))) {
        return;
    }
    // No period means the routine ends here, before either dataset has been touched.
    const auto periodo = pergunta_periodo(janela);
    if (!periodo) {
        return;
    }
    db::ClientDataSet& pedidos = janela.cdspedido_venda;
    db::ClientDataSet& itens = janela.cdsit_pedido_venda;
    // Both sets may still be open from other work on the form. They are closed so that the
    // parameters below take part in the next open.
    for (db::ClientDataSet* ds : {&pedidos, &itens}) {
        if (ds->active()) {
            ds->close();
        }
    }
    janela.dsppedido_venda.param("DATA_INICIAL") = periodo->inicial;
    janela.dsppedido_venda.param("DATA_FINAL") = periodo->final_;
    pedidos.open();
    pedidos.last();
    {
        BarraReparo passos(pedidos.recordCount());
        pedidos.first();
        while (!pedidos.eof()) {
            // The item parameters come from the current order row, so they must be set before
            // itens.open() in each round, and itens must be closed again before the next one.
            janela.dspit_pedido_venda.param("EMPRESA") = pedidos.fieldByName("EMPRESA").value();
            janela.dspit_pedido_venda.param("NUMERO") = pedidos.fieldByName("NUMERO").value();
            itens.open();
            rateia_pedido(pedidos, itens);
            // The item changes go out order by order, while the set is still open; the close that
            // follows empties it for the next order.
            aplica_linha({&itens});
            itens.close();
            passos.passo();
            pedidos.next();
        }
    }
    pedidos.close();
    mostra_mensagem(
        QStringLiteral("Rateio do Valor do Frete, Desconto e Despesa Concluído. Verifique..."));
}

// ---- 2.6.10: one label row per volume to ship ---------------------------------------------------

const QString kEtiquetaNota = QStringLiteral("Nota Fiscal Venda");
// These two texts are stored in TIPO_DOCUMENTO and are repeated as literals in the query of
// atualiza_numeros_recebimento. A change to one of them must be made there too, or the labels
// would no longer be found.
const QString kEtiquetaPedido = QStringLiteral("Pedido Venda");
// An invoice cancelled or voided, an NFC-e as an NF-e, ships nothing.
constexpr std::string_view kSemEtiqueta[] = {"NFE Cancelada", "NFE Inutilizada"};

// Labels read by goods receipts: rebuilding the table would point them at other volumes.
int itens_recebimento_com_etiqueta() {
    // Reads outside a repair transaction, as the caller asks before opening its own. The numeric
    // ID is cast to text, not the typed text to a number, so a label field holding letters simply
    // fails to match instead of raising a conversion error. EXISTS counts each receipt item once.
    const Linhas l = le_linhas_reparo(nullptr,
                                      R"sql(SELECT COUNT(*) FROM MOV_IT_RECEBIMENTO_MERCADORIA IRM
    WHERE TRIM(IRM.ID_ETIQUETA) <> ''
      AND EXISTS (SELECT 1 FROM MOV_IT_RELAC_PRODUTO_ETIQUETA IRPE
                  WHERE IRPE.EMPRESA = IRM.EMPRESA AND CAST(IRPE.ID AS VARCHAR(20)) = TRIM(IRM.ID_ETIQUETA)))sql");
    return l.empty() ? 0 : l[0][0].asInteger();
}

// The whole number of volumes of an item; a value that is not one stops the rebuild.
int volumes_item(double volumes, const QString& documento) {
    // Rounds to the nearest whole number: 2.4 gives 2 and 2.5 gives 3. NaN would pass both range
    // tests, because comparisons with it are false, hence the isfinite test. The upper limit keeps
    // the cast to int in range and bounds the number of inserts made for one item.
    const double k = std::round(volumes);
    if (!std::isfinite(volumes) || k < 0 || k > 100000) {
        // The exception leaves preenche_etiquetas before its confirma(). The text tells the user
        // that no label was changed, which depends on the deletion and the inserts sharing that
        // one unconfirmed transaction.
        throw db::Error(db::toWin1252(
            QStringLiteral("O item %1 tem um volume inválido (%2). Nenhuma etiqueta foi "
                           "alterada. Verifique...")
                .arg(documento)
                .arg(volumes)));
    }
    return static_cast<int>(k);
}

// Rebuilds the label table from nothing: it empties the table, then writes one row per volume,
// first for invoices and then for orders, in a single transaction. The rebuild is refused while
// receipt items point at existing labels, since the IDs are dealt out anew.
void preenche_etiquetas(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja atualizar o registro de Etiquetas dos Pedidos de "
                                        "Venda/Notas Fiscais de Venda?"))) {
        return;
    }
    if (const int ligados = itens_recebimento_com_etiqueta(); ligados > 0) {
        mostra_mensagem(
            QStringLiteral("Existem %1 itens de recebimento ligados às etiquetas. Verifique...")
                .arg(ligados));
        return;
    }
    {
        // The inner block ends the progress bar and the transaction before the closing message
        // waits for the user.
        BarraReparo barra(0, QStringLiteral("Filtrando os Dados. Aguarde..."));
        TransacaoReparo transacao;
        transacao.executa("DELETE FROM MOV_IT_RELAC_PRODUTO_ETIQUETA", {});
        // Captured by reference and shared by both loops, so invoice and order labels never get
        // the same ID, even across companies. Two items with 2 and 3 volumes take IDs 1 to 5, and
        // the next label is 6.
        int id = 0;
        const auto grava = [&](const db::Value& empresa, const QString& tipo,
                               const db::Value& numero_doc, const db::Value& serie,
                               const db::Value& seq, const db::Value& produto,
                               const db::Value& total_volumes, const db::Value& volumes_produto,
                               int k, const QString& documento) {
            // An item with 3 volumes gets three rows, with VOLUME_PRODUTO 1, 2 and 3. With k = 0
            // no row is written, which is also how a document without items passes through.
            for (int v = 1; v <= k; ++v) {
                transacao.executa(
                    R"sql(INSERT INTO MOV_IT_RELAC_PRODUTO_ETIQUETA (EMPRESA, ID, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, SEQ_PRODUTO_DOCUMENTO, PRODUTO, TOTAL_VOLUMES, VOLUME_PRODUTO, TOTAL_VOLUMES_PRODUTO) VALUES (:EMPRESA, :ID, :TIPO, :NUMERO, :SERIE, :SEQ, :PRODUTO, :TOTAL_VOLUMES, :VOLUME, :VOLUMES_PRODUTO))sql",
                    {{"EMPRESA", empresa},
                     {"ID", db::Value(++id)},
                     {"TIPO", db::Value(tipo)},
                     {"NUMERO", numero_doc},
                     {"SERIE", serie},
                     {"SEQ", db::Value(seq.asString())},
                     {"PRODUTO", produto},
                     {"TOTAL_VOLUMES", total_volumes},
                     {"VOLUME", db::Value(v)},
                     {"VOLUMES_PRODUTO",
                      volumes_produto.isNull()
                          ? db::Value()
                          : db::Value(static_cast<int>(std::round(volumes_produto.asDouble())))}},
                    documento);
            }
        };
        avanca_barra_progresso(0, QStringLiteral("Atualizando os dados da Nota. Aguarde..."));
        // The rows are read into memory before the first insert. COALESCE is needed because a null
        // STATUS compared with NOT IN yields unknown and would drop the invoice; IS DISTINCT FROM
        // does the same service for a null ENTREGUE_CLIENTE. The LEFT JOIN returns an invoice
        // without items as one row with null item columns.
        for (
            const auto& r : le_linhas_reparo(
                &transacao.transacao(),
                R"sql(SELECT N.EMPRESA, N.SERIE, N.NUMERO, N.VOLUME AS TOTAL_VOLUME, I.SEQ, I.PRODUTO, I.VOLUME, I.QUANTIDADE
    FROM MOV_NOTA_FISCAL_VENDA N
    LEFT JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO
    WHERE N.ENTREGUE_CLIENTE IS DISTINCT FROM '2' AND N.EMISSAO >= :INICIO
      AND COALESCE(N.STATUS, '') NOT IN )sql" +
                    logica::status_venda::lista(kSemEtiqueta, true) + R"sql(
    ORDER BY N.EMPRESA, N.SERIE, N.NUMERO, I.SEQ)sql",
                {{"INICIO", db::Value(QDate(2017, 1, 1))}})) {
            const QString documento = QStringLiteral("Nota Fiscal de Venda %1/%2, item %3")
                                          .arg(r[1].asString(), r[2].asString(), r[4].asString());
            // For an invoice, the item's VOLUME alone decides how many labels are written.
            grava(r[0], kEtiquetaNota, r[2], r[1], r[4], r[5], r[3], r[6],
                  volumes_item(numero(r[6]), documento), documento);
        }
        avanca_barra_progresso(0, QStringLiteral("Atualizando os dados do Pedido. Aguarde..."));
        // Orders have no series, so each column after EMPRESA sits one place earlier than in the
        // invoice query: r[5] is the item's VOLUME and r[6] its QUANTIDADE. Orders whose STATUS is
        // null are kept.
        for (
            const auto& r : le_linhas_reparo(
                &transacao.transacao(),
                R"sql(SELECT P.EMPRESA, P.NUMERO, P.VOLUME AS TOTAL_VOLUME, I.SEQ, I.PRODUTO, I.VOLUME, I.QUANTIDADE
    FROM MOV_PEDIDO_VENDA P
    LEFT JOIN MOV_IT_PEDIDO_VENDA I ON I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO
    WHERE P.EMISSAO >= :INICIO
      AND P.STATUS IS DISTINCT FROM 'Cancelado' AND P.STATUS IS DISTINCT FROM 'Entregue'
    ORDER BY P.EMPRESA, P.NUMERO, I.SEQ)sql",
                {{"INICIO", db::Value(QDate(2017, 1, 1))}})) {
            const QString documento =
                QStringLiteral("Pedido de Venda %1, item %2").arg(r[1].asString(), r[3].asString());
            // For an order the label count is volume times quantity: VOLUME 2 and QUANTIDADE 3
            // give 6 labels. The series is passed as null.
            grava(r[0], kEtiquetaPedido, r[1], db::Value(), r[3], r[4], r[2], r[5],
                  volumes_item(numero(r[5]) * numero(r[6]), documento), documento);
        }
        // Confirmed only after both documents' labels are in, so the emptied table is never
        // committed half filled.
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Atualização Concluída. Verifique..."));
}

// ---- 1.4: the screens' descriptions from the main menu -----------------------------------------

void atualiza_descricao_telas(Tfrmsuporte&) {
    // Each leaf entry of the main menu names its screen "frm" + its name.
    std::vector<std::pair<QString, QString>> entradas;
    const auto& arvore = arvore_menu();
    for (std::size_t i = 0; i < arvore.size(); ++i) {
        const zx::EntradaMenu& e = arvore[i];
        // The menu is a flat list in which depth is given by nivel, so an entry is a submenu when
        // the next one lies deeper. For levels 0, 1, 1, 0 the first is a submenu and the other
        // three are leaves. The last entry has no successor and counts as a leaf.
        const bool submenu = i + 1 < arvore.size() && arvore[i + 1].nivel > e.nivel;
        if (submenu || QLatin1String(e.nome).isEmpty()) {
            continue;
        }
        // The name is read as Latin-1 and the caption as UTF-8; reading the caption as Latin-1
        // would garble its accented letters.
        entradas.emplace_back(QString::fromLatin1(e.nome), QString::fromUtf8(e.legenda));
    }
    {
        BarraReparo barra(0, QStringLiteral("Atualizando o campo. Aguarde..."));
        db::Transaction transacao(dm->Firebird);
        // The list is complete before the transaction is created, and the descriptions are written
        // under a single commit.
        atualiza_descricao_telas_menu(dm->Firebird, transacao, entradas);
        transacao.commit();
    }
    mostra_mensagem(QStringLiteral("Atualização Concluída. Verifique..."));
}

// ---- 2.5.8: invoice and order numbers of goods-receipt items ------------------------------------

// "series/number" as two whole numbers; either failing makes both 0.
std::pair<int, int> serie_numero_nota(const QString& texto) {
    // Splits at the first slash. "001/0000567" gives 1 and 567, as leading zeros are accepted;
    // "1/2/3" leaves "2/3" for the number, which fails and gives 0 and 0. The caller reads a
    // number of 0 as "no invoice".
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    if (barra < 0) {
        return {0, 0};
    }
    bool ok_serie = false;
    bool ok_numero = false;
    const int serie = texto.left(barra).trimmed().toInt(&ok_serie);
    const int numero_nota = texto.mid(barra + 1).trimmed().toInt(&ok_numero);
    return ok_serie && ok_numero ? std::pair{serie, numero_nota} : std::pair{0, 0};
}

// Fills the order and invoice numbers of receipt items from one of three sources: a label made
// from an invoice, a label made from an order, or the long bar code that was read. One query
// brings all three to the same five columns, and the loop below treats them alike.
void atualiza_numeros_recebimento(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja realmente alterar a tabela IT_RECEBIMENTO_MERCADORIA?"))) {
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Atualizando os Recebimentos de Mercadoria."));
        TransacaoReparo transacao;
        // The label is joined by text: ID_ETIQUETA holds what the reader typed.
        const Linhas linhas = le_linhas_reparo(&transacao.transacao(),
                                               R"sql(SELECT IRM.EMPRESA, IRM.NUMERO, IRM.SEQ,
      CAST(IRPE.SERIE_DOCUMENTO || '/' || IRPE.NUMERO_DOCUMENTO AS VARCHAR(30)) AS NUMERO_NOTA,
      CAST((SELECT FIRST 1 INV.NUMERO_PEDIDO_IMPORTADO FROM MOV_IT_NOTA_VENDA_PRODUTO INV
        WHERE INV.EMPRESA = IRPE.EMPRESA AND INV.SERIE = IRPE.SERIE_DOCUMENTO AND INV.NUMERO = IRPE.NUMERO_DOCUMENTO
        ORDER BY INV.SEQ) AS VARCHAR(30)) AS NUMERO_PEDIDO
    FROM MOV_IT_RECEBIMENTO_MERCADORIA IRM
    JOIN MOV_IT_RELAC_PRODUTO_ETIQUETA IRPE ON IRPE.EMPRESA = IRM.EMPRESA AND CAST(IRPE.ID AS VARCHAR(20)) = TRIM(IRM.ID_ETIQUETA)
    WHERE IRPE.TIPO_DOCUMENTO = 'Nota Fiscal Venda' AND (IRM.CODIGO_BARRA_LIDO IS NULL OR CHAR_LENGTH(IRM.CODIGO_BARRA_LIDO) <= 26)
    UNION ALL
    SELECT IRM.EMPRESA, IRM.NUMERO, IRM.SEQ,
      CAST((SELECT FIRST 1 INV.SERIE || '/' || INV.NUMERO FROM MOV_IT_NOTA_VENDA_PRODUTO INV
        WHERE INV.EMPRESA = IRPE.EMPRESA AND INV.NUMERO_PEDIDO_IMPORTADO = IRPE.NUMERO_DOCUMENTO
        ORDER BY INV.SERIE, INV.NUMERO, INV.SEQ) AS VARCHAR(30)),
      CAST(IRPE.NUMERO_DOCUMENTO AS VARCHAR(30))
    FROM MOV_IT_RECEBIMENTO_MERCADORIA IRM
    JOIN MOV_IT_RELAC_PRODUTO_ETIQUETA IRPE ON IRPE.EMPRESA = IRM.EMPRESA AND CAST(IRPE.ID AS VARCHAR(20)) = TRIM(IRM.ID_ETIQUETA)
    WHERE IRPE.TIPO_DOCUMENTO = 'Pedido Venda' AND (IRM.CODIGO_BARRA_LIDO IS NULL OR CHAR_LENGTH(IRM.CODIGO_BARRA_LIDO) <= 26)
    UNION ALL
    SELECT IRM.EMPRESA, IRM.NUMERO, IRM.SEQ,
      CAST(SUBSTRING(IRM.CODIGO_BARRA_LIDO FROM 21 FOR 3) || '/' || SUBSTRING(IRM.CODIGO_BARRA_LIDO FROM 24 FOR 7) AS VARCHAR(30)),
      CAST(SUBSTRING(IRM.CODIGO_BARRA_LIDO FROM 14 FOR 7) AS VARCHAR(30))
    FROM MOV_IT_RECEBIMENTO_MERCADORIA IRM
    WHERE CHAR_LENGTH(IRM.CODIGO_BARRA_LIDO) > 26)sql");
        for (const auto& r : linhas) {
            const auto [serie, numero_nota] = serie_numero_nota(r[3].asString());
            // Stays false when the order column is null, because toInt is then not called, so the
            // test below skips that row too.
            bool ok = false;
            const int pedido = r[4].isNull() ? 0 : r[4].asString().trimmed().toInt(&ok);
            // Without a positive order number the receipt item is left untouched, even if its
            // invoice could be read.
            if (!ok || pedido <= 0) {
                continue;
            }
            // Invoice series and number are written together or set to null together, and the
            // number decides: "0/55" stores series 0 and number 55, while an unreadable text
            // clears both fields.
            transacao.executa(
                R"sql(UPDATE MOV_IT_RECEBIMENTO_MERCADORIA SET NUMERO_PEDIDO_VENDA = :PEDIDO, SERIE_NOTA_VENDA = :SERIE, NUMERO_NOTA_VENDA = :NOTA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ)sql",
                {{"PEDIDO", db::Value(pedido)},
                 {"SERIE", numero_nota > 0 ? db::Value(serie) : db::Value()},
                 {"NOTA", numero_nota > 0 ? db::Value(numero_nota) : db::Value()},
                 {"EMPRESA", r[0]},
                 {"NUMERO", r[1]},
                 {"SEQ", r[2]}},
                QStringLiteral("Recebimento %1, item %2").arg(r[1].asString(), r[2].asString()));
        }
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Atualização Concluída com sucesso."));
}

// ---- 2.5.9: purchase-order numbers of purchase-invoice items ------------------------------------

void atualiza_pedido_compra_itens_nota(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja atualizar o campo NUMERO_PEDIDO_COMPRA na tabela "
                                        "MOV_IT_NOTA_FISCAL_COMPRA?"))) {
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Corrigindo os Registros. Aguarde..."));
        TransacaoReparo transacao;
        // Each invoice once, however many of its items lack the number.
        for (
            const auto& n : le_linhas_reparo(
                &transacao.transacao(),
                R"sql(SELECT N.EMPRESA, N.NUMERO, N.NUMERO_PEDIDO_COMPRA FROM MOV_NOTA_FISCAL_COMPRA N
    WHERE N.EMPRESA = :EMPRESA AND N.NUMERO_PEDIDO_COMPRA > 0
      AND EXISTS (SELECT 1 FROM MOV_IT_NOTA_FISCAL_COMPRA I WHERE I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO AND I.NUMERO_PEDIDO_COMPRA IS NULL)
    ORDER BY N.EMPRESA, N.NUMERO)sql",
                {{"EMPRESA", db::Value(empresa_atual)}})) {
            // The update is keyed by invoice, not by item: one item without a number brings the
            // header's number to the whole invoice.
            transacao.executa(
                R"sql(UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET NUMERO_PEDIDO_COMPRA = :PEDIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                {{"PEDIDO", n[2]}, {"EMPRESA", n[0]}, {"NUMERO", n[1]}},
                QStringLiteral("Nota Fiscal de Compra %1").arg(n[1].asString()));
        }
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Dados atualizados com Sucesso."));
}

// ---- 2.6.16: invoiced orders whose freight bill has arrived -------------------------------------

void corrige_status_em_transporte(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja realmente corrigir o status dos pedidos de venda em transporte?"))) {
        return;
    }
    {
        BarraReparo barra(0, QStringLiteral("Corrigindo os Registros. Aguarde..."));
        TransacaoReparo transacao;
        // DISTINCT is needed because the join yields one row per invoice item. An order already
        // moved no longer has STATUS 'Faturado', so a second run does not pick it up.
        for (const auto& p :
             le_linhas_reparo(&transacao.transacao(),
                              R"sql(SELECT DISTINCT PV.NUMERO FROM MOV_PEDIDO_VENDA PV
    JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON I.EMPRESA = PV.EMPRESA AND I.NUMERO_PEDIDO_IMPORTADO = PV.NUMERO
    WHERE PV.EMPRESA = :EMPRESA AND PV.STATUS = 'Faturado'
      AND EXISTS (SELECT 1 FROM MOV_IT_NOTA_COMPRA_REFERENCIADA R
                  JOIN MOV_NOTA_FISCAL_COMPRA C ON C.EMPRESA = R.EMPRESA AND C.NUMERO = R.NUMERO
                  WHERE R.EMPRESA = I.EMPRESA AND R.SERIE_NOTA_FISCAL = I.SERIE AND R.NUMERO_NOTA_FISCAL = I.NUMERO
                    AND C.TIPO_NOTA_FISCAL = 'Conhecimento de Frete' AND C.TIPO_NOTA_FISCAL_REFERENCIADA = 'Venda')
    ORDER BY PV.NUMERO)sql",
                              {{"EMPRESA", db::Value(empresa_atual)}})) {
            // The company is a plain number here, unlike in the invoice routine where it came from
            // the row, so it is turned into text for the key.
            transacao.protege(QStringLiteral("MOV_PEDIDO_VENDA"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                               {QStringLiteral("NUMERO"), p[0].asString()}});
            transacao.executa(
                R"sql(UPDATE MOV_PEDIDO_VENDA SET STATUS = 'Em Transporte' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", p[0]}},
                QStringLiteral("Pedido de Venda %1").arg(p[0].asString()));
        }
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Dados atualizados com Sucesso."));
}

// ---- 2.6.3: the API order-status report asked of the companion service -------------------------

void requisita_relatorio_status_api(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral("Deseja gerar o relatório dos Pedidos de Venda da API?"))) {
        return;
    }
    QString data;
    for (;;) {
        // The prompt talks through globals: type, size and title are set before it opens and the
        // answer comes back in texto_retorno. Clearing it first keeps an answer from an earlier
        // prompt or round from being taken for this one.
        texto_retorno.clear();
        tipo_campo_consulta = QStringLiteral("ftString");
        tamanho_campo_consulta = 10;
        titulo_campo_consulta = QStringLiteral("Data Inicial");
        mostra_consulta(&janela);
        // Set to this window's title again once the prompt has closed.
        titulo_tela_atual = janela.windowTitle();
        data = texto_retorno.trimmed();
        // The prompt closed empty cannot be told from a cancel: both ask whether to go on.
        if (ui::leData(data).has_value()) {
            break;
        }
        if (!mostra_confirmacao(QStringLiteral("A data informada é inválida. Deseja continuar?"))) {
            return;
        }
    }
    // The mailbox's trigger gives the request its number; 1 stands for "the next one".
    db::Transaction transacao(dm->Firebird);
    transacao.start();
    db::Statement st(
        dm->Firebird,
        R"sql(INSERT INTO MOV_REQUISICAO_SERVICO (EMPRESA, NUMERO, TIPO_REQUISICAO, REQUISICAO) VALUES (:EMPRESA, 1, 'RELATORIO_PEDIDO_VENDA_STATUS', :REQUISICAO))sql",
        &transacao);
    st.param("EMPRESA") = empresa_atual;
    // The request carries the date as the user typed it, trimmed; leData served only to check it.
    st.param("REQUISICAO") = data;
    st.execute();
    transacao.commit();
    mostra_mensagem(QStringLiteral("Requisição gerada com sucesso. O arquivo será criado em:\r") +
                    dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString());
}

// ---- "Corrigir Qtde parcelas Pedido de Venda": the marketplace's instalment counts -------------

// The condition of a payment text: "Boleto" is condition 1; else the first condition of the
// company with exactly that many instalments (0 when none).
int condicao_parcelas(db::Transaction* tx, const QString& pagamento, int parcelas) {
    // The comparison is exact, so case and surrounding blanks count. A text that is not exactly
    // "Boleto" is resolved by its number of instalments.
    if (pagamento == QLatin1String("Boleto")) {
        return 1;
    }
    return condicao_pagamento_parcelas(tx, parcelas);
}

// Reads order and payment text from a spreadsheet and sets the instalment count and payment
// condition of the matching sales orders. Either all rows go through and are confirmed together,
// or the first unreadable count stops the loop and the transaction is left unconfirmed.
void corrige_parcelas_magazine_luiza(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral("Deseja realmente atualizar a quantidade de parcelas dos "
                                        "pedidos de venda da Magazine Luiza?"))) {
        return;
    }
    const QString arquivo = ui::messageDriver().chooseFile(
        QStringLiteral("CSV|*.csv|Excel(xls)|*.xls|Excel(xlsx)|*.xlsx"));
    if (arquivo.isEmpty()) {
        return;
    }
    QString erro;
    {
        BarraReparo barra(0, QStringLiteral("Abrindo arquivo. Aguarde..."));
        // A failed load returns before the repair transaction exists, so no order has been
        // touched.
        if (!carrega_planilha_grade(janela.StringGrid1(), arquivo)) {
            return;
        }
        const Planilha& planilha = planilha_da_grade(janela.StringGrid1());
        TransacaoReparo transacao;
        db::Transaction* tx = &transacao.transacao();
        QString ultimo;
        // Starts at row 0, so a heading row is looked up like the others and passed over when no
        // order matches its text. Rows and columns count from 0: column 1 is B in the spreadsheet
        // and column 5 is F.
        for (int linha = 0; linha < planilha.linhas && erro.isEmpty(); ++linha) {
            const QString ordem = planilha.celula(1, linha).trimmed();
            // Skips further rows of the order just handled. QString treats null and empty as
            // equal, so without the isNull() test a blank cell would count as a repeat before an
            // order had been found. Only neighbours are compared: in the sequence A, A, B, A, with
            // both orders found, the last A is updated again.
            if (!ultimo.isNull() && ordem == ultimo) {
                continue;
            }
            // The stored text is the spreadsheet's order with "LU-" in front: "123" is searched as
            // "LU-123". If several orders share it, the lowest number is taken.
            const Linhas pedido = le_linhas_reparo(
                tx,
                R"sql(SELECT FIRST 1 NUMERO FROM MOV_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA AND NUMERO_ORDEM_COMPRA = :ORDEM ORDER BY NUMERO)sql",
                {{"EMPRESA", db::Value(empresa_atual)},
                 {"ORDEM", db::Value(QStringLiteral("LU-") + ordem)}});
            if (pedido.empty()) {
                continue;
            }
            // Set only after an order has been found, so a text without a match is looked up again
            // on the next row.
            ultimo = ordem;
            const QString pagamento = planilha.celula(5, linha);
            // A payment text of up to 20 characters means one instalment. In a longer one the
            // count is whatever follows the first 30 characters: " 10" there gives 10, nothing
            // there gives 0, and "10x" is refused because the rest must be a whole number.
            int parcelas = 1;
            if (pagamento.size() > 20) {
                const QString resto = pagamento.mid(30).trimmed();
                bool ok = true;
                parcelas = resto.isEmpty() ? 0 : resto.toInt(&ok);
                if (!ok) {
                    // A filled erro has three effects: the loop ends, confirma() is skipped, and
                    // the text replaces the success message. The row is reported as linha + 1, the
                    // way a spreadsheet numbers it.
                    erro = QStringLiteral(
                               "A linha %1 da planilha, coluna F, não traz a quantidade de "
                               "parcelas (\"%2\"). Nenhum pedido foi alterado. Verifique...")
                               .arg(linha + 1)
                               .arg(pagamento);
                    break;
                }
            }
            // Looked up through the same transaction as the updates, and stored together with the
            // count so that the two fields agree.
            const int condicao = condicao_parcelas(tx, pagamento, parcelas);
            transacao.protege(QStringLiteral("MOV_PEDIDO_VENDA"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                               {QStringLiteral("NUMERO"), pedido[0][0].asString()}});
            transacao.executa(
                R"sql(UPDATE MOV_PEDIDO_VENDA SET QUANTIDADE_PARCELAS = :PARCELAS, CONDICAO_PAGAMENTO = :CONDICAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                {{"PARCELAS", db::Value(parcelas)},
                 {"CONDICAO", db::Value(condicao)},
                 {"EMPRESA", db::Value(empresa_atual)},
                 {"NUMERO", pedido[0][0]}},
                QStringLiteral("Pedido de Venda %1").arg(pedido[0][0].asString()));
        }
        // Updates made for earlier rows are confirmed only here, which is what lets the error text
        // say that no order was changed.
        if (erro.isEmpty()) {
            transacao.confirma();
        }
    }
    mostra_mensagem(erro.isEmpty() ? QStringLiteral("Quantidade das parcelas do pedido de venda "
                                                    "atualizado com sucesso. Verifique.")
                                   : erro);
}

}  // namespace reparos_pedidos

namespace reparos_pedidos_parcelas {
// Declared here by hand so that the registration below can take its address; the signature must
// stay equal to the definition's, or the link fails.
void gera_parcelas_magazine_luiza(Tfrmsuporte& janela);  // reparos_pedidos_parcelas.cpp
}

// Ties each routine to the text key under which it can be found. The routines share one signature
// taking Tfrmsuporte&, including those that leave the form unnamed because they don't use it. The
// odd spellings belong to the keys: altering a letter registers the routine under a different key.
void registra_reparos_pedidos() {
    registra_reparo(QStringLiteral("mnpreenche_numero_pedido_venda_pedido_compra"),
                    reparos_pedidos::preenche_pedido_venda_pedido_compra);
    registra_reparo(QStringLiteral("N2551"), reparos_pedidos::atualiza_devolvido_nota_venda);
    registra_reparo(QStringLiteral("N2711"), reparos_pedidos::rateia_frete_desconto_pedido);
    registra_reparo(QStringLiteral("N2610PreencheratabelaMOVITRELACPRODUTOETIQUETA1"),
                    reparos_pedidos::preenche_etiquetas);
    registra_reparo(QStringLiteral("N14AtalizaratalhodomenunaDescriodaTeladoSistea1"),
                    reparos_pedidos::atualiza_descricao_telas);
    registra_reparo(
        QStringLiteral(
            "N258AtualizaroNumerodaNotaPedidodeVendanatabelaMOVITRECEBIMENTOMERCADORIA1"),
        reparos_pedidos::atualiza_numeros_recebimento);
    registra_reparo(
        QStringLiteral("N259AtualizarocampoNUMEROPEDIDOCOMPRAnatabelaITNOTAFISCALCOMPRA1"),
        reparos_pedidos::atualiza_pedido_compra_itens_nota);
    registra_reparo(QStringLiteral("N2614CorrigirStatusdosPedidosdeVendaemTransporte1"),
                    reparos_pedidos::corrige_status_em_transporte);
    registra_reparo(QStringLiteral("N271GerarRelatriodosPedidosdeVendaStatus1"),
                    reparos_pedidos::requisita_relatorio_status_api);
    registra_reparo(QStringLiteral("CorrigirQtdeparcelasPedidodeVenda1"),
                    reparos_pedidos::corrige_parcelas_magazine_luiza);
    // The only routine registered here that is defined elsewhere, in its own namespace.
    registra_reparo(QStringLiteral("Gerarpoarcelascominformaonaqtdedeparcelasdopedido1"),
                    reparos_pedidos_parcelas::gera_parcelas_magazine_luiza);
}

}  // namespace zx::admin::suporte
