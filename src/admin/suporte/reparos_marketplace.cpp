// The marketplaces' sheets: delivery numbers and instalments of their orders, invoices delivered
// by the tracking file, and the files the marketplaces ask for (orders delivered to carriers,
// orders still pending there, the check of the products registered with them).

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/ferramentas_planilha.h"
#include "admin/suporte/planilha_reparo.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/sessao.h"
#include "common/planilha.h"
#include "common/planilha_interno.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/value.h"
#include "platform/ui/formato.h"

#include <QStringList>

namespace zx::admin::suporte {
namespace reparos_marketplace {

using C = CodigoInstalacao;

// The partner's name comes from the installation's settings, so the questions and menu titles
// built here follow it.
QString b2w() {
    return nome_pessoa_instalacao(C::ParceiroB2W, QStringLiteral("B2W"));
}

// Gives the dates of the delivered-invoices file one common format.
QString data_texto(const db::Value& v) {
    return ui::formataData(v.asDate());
}

// Called ahead of each UPDATE of an order in these repairs, so that the order's digest is made
// again with the change. The key is company and number, both as text; a new statement that changes
// an order needs this call too.
void protege_pedido(TransacaoReparo& t, const db::Value& numero) {
    t.protege(QStringLiteral("MOV_PEDIDO_VENDA"),
              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
               {QStringLiteral("NUMERO"), numero.asString()}});
}

// ---- Delivery numbers of Mobly or CNova orders
// ---------------------------------------------------

struct EntregaParceiro {
    // Where each partner's sheet keeps the two values; the columns are counted from 0.
    CodigoInstalacao parceiro;
    int coluna_ordem;
    int coluna_entrega;
};

void corrige_numero_entrega(Tfrmsuporte& janela) {
    // A "No" here doesn't cancel: it chooses the second partner. The repair can only be given up
    // at the next question, which names the chosen one.
    const bool mobly =
        confirma_reparo(QStringLiteral("Para atualizar o numero de entrega da ") +
                        nome_pessoa_instalacao(C::ParceiroMobly, QStringLiteral("MOBLY")) +
                        QStringLiteral(" clique em Sim, da ") +
                        nome_pessoa_instalacao(C::ParceiroCNova, QStringLiteral("CNova")) +
                        QStringLiteral(" clique em Não"));
    const QString nome = mobly ? nome_pessoa_instalacao(C::ParceiroMobly, QStringLiteral("MOBLY"))
                               : nome_pessoa_instalacao(C::ParceiroCNova, QStringLiteral("CNOVA"));
    if (!confirma_reparo(
            QStringLiteral(
                "Deseja realmente atualizar o número de entrega dos pedidos de venda da ") +
            nome + QLatin1Char('?'))) {
        return;
    }
    // The first partner has the order in column G and the delivery number in A; the second has
    // them in D and F.
    const EntregaParceiro e =
        mobly ? EntregaParceiro{C::ParceiroMobly, 6, 0} : EntregaParceiro{C::ParceiroCNova, 3, 5};
    const int parceiro = codigo_instalacao(e.parceiro);
    // The tool hands over the loaded sheet and a transaction, and shows the text that the function
    // returns. The partner and its layout are captured by reference, so they must outlive the
    // call.
    executa_ferramenta_planilha(
        janela, kFiltroPlanilhaCsv, kAbrindoArquivo,
        [&](const Planilha& p, TransacaoReparo& t) -> QString {
            // Row 0 holds the headings.
            for (int linha = 1; linha < p.linhas; ++linha) {
                // In the first layout column 0 is the delivery number itself, so the test below
                // also skips the rows that have none.
                const QString ordem = p.celula(e.coluna_ordem, linha).trimmed();
                // An empty code would match every order that has none.
                if (p.celula(0, linha).trimmed().isEmpty() || ordem.isEmpty()) {
                    continue;
                }
                const QString entrega = p.celula(e.coluna_entrega, linha).trimmed();
                // There is no FIRST 1 here: when several sales orders carry the same purchase
                // order number, all of them get the delivery number. The partner is part of the
                // condition because another marketplace may use the same number.
                for (
                    const auto& pedido : t.seleciona(
                        R"sql(SELECT NUMERO FROM MOV_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA AND NUMERO_ORDEM_COMPRA = :ORDEM AND PARCEIRO = :PARCEIRO ORDER BY NUMERO)sql",
                        {{"EMPRESA", db::Value(empresa_atual)},
                         {"ORDEM", db::Value(ordem)},
                         {"PARCEIRO", db::Value(parceiro)}})) {
                    protege_pedido(t, pedido[0]);
                    t.executa(
                        R"sql(UPDATE MOV_PEDIDO_VENDA SET NUMERO_ENTREGA_SITE = :ENTREGA, TESTE = '2' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                        {{"ENTREGA", db::Value(entrega)},
                         {"EMPRESA", db::Value(empresa_atual)},
                         {"NUMERO", pedido[0]}},
                        QStringLiteral("Pedido de Venda %1").arg(pedido[0].asString()));
                }
            }
            // One confirmation for the whole sheet, so an exception midway leaves no order
            // changed.
            t.confirma();
            return QStringLiteral(
                "Número de entrega do pedido de venda atualizado com sucesso. Verifique.");
        });
}

// ---- Orders B2W's carriers delivered ------------------------------------------------------------

void gera_pedidos_entregues(Tfrmsuporte& janela) {
    // For each order of the sheet, finds its authorised invoice and writes one line with the
    // delivery, the forecast and the carrier. The database is only read.
    if (!confirma_reparo(QStringLiteral("Deseja realmente gerar o arquivo dos pedidos de venda "
                                        "entregue as transportadoras da ") +
                         b2w() + QStringLiteral(" ?"))) {
        return;
    }
    const int parceiro = codigo_instalacao(C::ParceiroB2W);
    executa_ferramenta_arquivo_site(
        janela, QStringLiteral("dados_pedido_entregue_parceiro_152.csv"),
        [&](const Planilha& p, TransacaoReparo& t, ArquivoSite& arquivo) -> QString {
            // Taken once before the loop, so that all the lines are measured against the same day
            // even if the run passes midnight.
            const QString cnpj = obtem_cnpj_empresa_numeros();
            const QDate hoje = relogio().date();
            for (int linha = 1; linha < p.linhas; ++linha) {
                const QString ordem = p.celula(0, linha).trimmed();
                if (ordem.isEmpty()) {
                    continue;
                }
                const LinhasReparo nota = t.seleciona(
                    R"sql(SELECT FIRST 1 N.SERIE, N.NUMERO, P.NUMERO_ENTREGA_SITE, P.PREVISAO_ENTREGA_SITE,
           T.FANTASIA, T.HOME_PAGE, TR.FANTASIA AS FANTASIA_REDESPACHO, TR.HOME_PAGE AS HOME_PAGE_REDESPACHO,
           N.TRANSP_REDESPACHO
    FROM MOV_NOTA_FISCAL_VENDA N
    LEFT JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO
    LEFT JOIN MOV_PEDIDO_VENDA P ON P.EMPRESA = N.EMPRESA AND P.NUMERO = I.NUMERO_PEDIDO_IMPORTADO
    LEFT JOIN CAD_PESSOA T ON T.CADASTRO = N.TRANSPORTADORA
    LEFT JOIN CAD_PESSOA TR ON TR.CADASTRO = N.TRANSP_REDESPACHO
    WHERE N.EMPRESA = :EMPRESA AND N.CONVENIO = :PARCEIRO AND N.STATUS = 'NFE Autorizada'
      AND I.NUMERO_PEDIDO_IMPORTADO IS NOT NULL
      AND P.PREVISAO_ENTREGA_SITE <> '1899-12-30'
      AND P.NUMERO_ORDEM_COMPRA = :ORDEM
    ORDER BY N.SERIE, N.NUMERO)sql",
                    {{"EMPRESA", db::Value(empresa_atual)},
                     {"PARCEIRO", db::Value(parceiro)},
                     {"ORDEM", db::Value(ordem)}});
                // The emptiness test has to come first, since the second one reads the first row.
                if (nota.empty() || nota[0][1].asInteger() <= 0) {
                    continue;
                }
                const auto& n = nota[0];
                // Delivered today or any other day: the day followed by "1800".
                const std::optional<QDate> entregue =
                    data_por_posicoes(p.celula(8, linha), 0, 3, 6);
                // Day, month and year start at positions 0, 3 and 6, as in 05/03/2024. A cell that
                // gives no date stops the run at this row instead of sending a line without a
                // delivery date.
                if (!entregue) {
                    throw ErroCelula(linha, 8, QStringLiteral("data inválida"));
                }
                const QDate previsao = n[3].asDate();
                // A forecast over 30 days away is replaced by today plus 29 days and "0000"; a
                // nearer one keeps its date, followed by "1000". With today at 01/03/2024, a
                // forecast of 31/03/2024 is exactly 30 days off and gives 310320241000, while
                // 01/04/2024 is 31 days off and gives 300320240000.
                const QString prevista =
                    hoje.daysTo(previsao) > 30
                        ? hoje.addDays(29).toString(QStringLiteral("ddMMyyyy")) +
                              QStringLiteral("0000")
                        : previsao.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("1000");
                // NULL and zero both mean that there is no second carrier. One flag decides both
                // name and page, so that the two come from the same carrier.
                const bool redespacho = !n[8].isNull() && n[8].asInteger() > 0;
                // The order of the fields is the layout of the file. The fifth is the company's
                // digits, "NF" and the invoice number, so invoice 4521 ends in NF4521. Accents are
                // taken from the carrier's name and page.
                arquivo.linha(
                    {n[2].asString(), cnpj,
                     entregue->toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("1800"),
                     prevista, cnpj + QStringLiteral("NF") + n[1].asString(),
                     remove_acentos((redespacho ? n[6] : n[4]).asString()),
                     remove_acentos((redespacho ? n[7] : n[5]).asString())});
            }
            return QStringLiteral(
                "Número de entrega do pedido de venda atualizado com sucesso. Verifique.");
        });
}

// ---- B2W orders still pending there -------------------------------------------------------------

void verifica_pedidos_pendentes(Tfrmsuporte& janela) {
    // Compares the orders in the sheet with the ones here and lists only the differences: orders
    // not found, and orders whose status here is no longer "Pendente". An order pending on both
    // sides leaves no line.
    if (!confirma_reparo(QStringLiteral("Deseja realmente verificar os pedidos da ") + b2w() +
                         QLatin1Char('?'))) {
        return;
    }
    const int parceiro = codigo_instalacao(C::ParceiroB2W);
    executa_ferramenta_arquivo_site(
        janela, QStringLiteral("pedidos_com_status_diferente.csv"),
        [&](const Planilha& p, TransacaoReparo& t, ArquivoSite& arquivo) -> QString {
            for (int linha = 1; linha < p.linhas; ++linha) {
                const QString ordem = p.celula(0, linha).trimmed();
                if (ordem.isEmpty()) {
                    continue;
                }
                // Of several orders with the same purchase number only the lowest is compared.
                const LinhasReparo pedido = t.seleciona(
                    R"sql(SELECT FIRST 1 NUMERO, STATUS, TOTAL_PEDIDO FROM MOV_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA AND NUMERO_ORDEM_COMPRA = :ORDEM AND PARCEIRO = :PARCEIRO ORDER BY NUMERO)sql",
                    {{"EMPRESA", db::Value(empresa_atual)},
                     {"ORDEM", db::Value(ordem)},
                     {"PARCEIRO", db::Value(parceiro)}});
                // An order not found still gets three fields, with the sheet's order number in the
                // place of the status, so that both kinds of line have the same width.
                if (pedido.empty()) {
                    arquivo.linha({QStringLiteral("1"), ordem, QStringLiteral("0")});
                } else if (pedido[0][1].asString() != QLatin1String("Pendente")) {
                    // A NULL total is written as zero, so the third field stays a number.
                    arquivo.linha({pedido[0][0].asString(), pedido[0][1].asString(),
                                   planilha_interno::texto_numero(
                                       pedido[0][2].isNull() ? 0.0 : pedido[0][2].asDouble())});
                }
            }
            return QStringLiteral("Pedidos conferidos. Verifique.");
        });
}

// ---- Instalments of B2W orders ------------------------------------------------------------------

void atualiza_parcelas(Tfrmsuporte& janela) {
    // Fills in the number of instalments, and the payment condition that goes with it, for orders
    // that have none yet. One payment line per order is enough, as each line carries the total.
    if (!confirma_reparo(QStringLiteral("Deseja realmente atualizar a quantidade de parcelas dos "
                                        "pedidos de venda da ") +
                         b2w() + QLatin1Char('?'))) {
        return;
    }
    executa_ferramenta_planilha(
        janela, kFiltroPlanilhaCsv, kAbrindoArquivo,
        [&](const Planilha& p, TransacaoReparo& t) -> QString {
            // The last order updated. Only neighbouring lines are caught by it; an order that
            // turns up again further down is stopped by its quantity, which is then no longer
            // NULL.
            QString ultimo;
            // Starts at row 0, unlike the other sheets here: a heading row is dropped by the
            // "Credit" test below.
            for (int linha = 0; linha < p.linhas; ++linha) {
                const QString ordem = p.celula(8, linha).trimmed();
                // Each order's later payment lines are passed over.
                if (p.celula(10, linha).trimmed() != QLatin1String("Credit") || ordem.isEmpty() ||
                    ordem == ultimo) {
                    continue;
                }
                const LinhasReparo pedido = t.seleciona(
                    R"sql(SELECT FIRST 1 NUMERO, QUANTIDADE_PARCELAS FROM MOV_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA AND NUMERO_ORDEM_COMPRA = :ORDEM ORDER BY NUMERO)sql",
                    {{"EMPRESA", db::Value(empresa_atual)}, {"ORDEM", db::Value(ordem)}});
                // A quantity already there is kept, so the same sheet can be run again without
                // changing the orders it filled before.
                if (pedido.empty() || !pedido[0][1].isNull()) {
                    continue;
                }
                // Set only for an order that is going to be updated; the lines of the orders
                // skipped above are looked up each time, with the same outcome.
                ultimo = ordem;
                // "1/6" is instalment 1 of 6.
                const QString texto = p.celula(13, linha);
                // Without a slash the result is -1 and the whole text is taken as the quantity.
                const qsizetype barra = texto.indexOf(QLatin1Char('/'));
                bool ok = false;
                // "1/6" gives "6", then "06", then 6; a plain "3" gives 3. The 0 in front turns a
                // missing number into zero, so "1/" is read as 0, whereas "1/x" becomes "0x" and
                // fails.
                const int parcelas =
                    (QStringLiteral("0") + (barra < 0 ? texto : texto.mid(barra + 1)).trimmed())
                        .toInt(&ok);
                // The exception leaves before the confirmation, so the orders already updated from
                // earlier rows aren't kept either.
                if (!ok) {
                    throw ErroCelula(linha, 13);
                }
                protege_pedido(t, pedido[0][0]);
                // Quantity and payment condition go in the same statement so that they can't
                // disagree. The condition is looked up through this same transaction.
                t.executa(
                    R"sql(UPDATE MOV_PEDIDO_VENDA SET QUANTIDADE_PARCELAS = :PARCELAS, CONDICAO_PAGAMENTO = :CONDICAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                    {{"PARCELAS", db::Value(parcelas)},
                     {"CONDICAO", db::Value(condicao_pagamento_parcelas(&t.transacao(), parcelas))},
                     {"EMPRESA", db::Value(empresa_atual)},
                     {"NUMERO", pedido[0][0]}},
                    QStringLiteral("Pedido de Venda %1").arg(pedido[0][0].asString()));
            }
            t.confirma();
            return QStringLiteral(
                "Quantidade das parcelas do pedido de venda atualizado com "
                "sucesso. Verifique.");
        });
}

// ---- Invoices delivered to the customer, by the tracking file ----------------------------------

void atualiza_nfe_entregue(Tfrmsuporte& janela) {
    // Takes the invoices that the tracking file reports as delivered, marks them and lists each
    // marked one in the file for checking.
    if (!confirma_reparo(QStringLiteral(
            "Deseja realmente atualizar a o status de NFe entregues aos clientes?"))) {
        return;
    }
    executa_ferramenta_arquivo_site(
        janela, QStringLiteral("notas_para_verificar_entrega.txt"),
        [&](const Planilha& p, TransacaoReparo& t, ArquivoSite& arquivo) -> QString {
            for (int linha = 1; linha < p.linhas; ++linha) {
                // Single quotes around the key are removed before the trim; left in, they would
                // become part of the file name searched below and match nothing.
                const QString chave = remove_aspas_simples(p.celula(1, linha)).trimmed();
                if (p.celula(0, linha).trimmed().isEmpty() || chave.isEmpty()) {
                    continue;
                }
                // The invoice is found by the name of its XML file, the access key followed by
                // "-nfe.xml". The columns are used by position in the line written below.
                const LinhasReparo nota = t.seleciona(
                    R"sql(SELECT FIRST 1 N.EMPRESA, N.SERIE, N.NUMERO, N.EMISSAO, N.NOME_CLIENTE, N.STATUS,
           N.ENTREGUE_CLIENTE, N.DATA_ENTREGUE_CLIENTE, N.ENTREGUE_TRANSPORTADORA,
           N.DATA_ENTREGUE_TRANSPORTADORA, N.DEVOLVIDO, C.FANTASIA AS PARCEIRO, N.FINALIDADE_EMISSAO_NFE
    FROM MOV_NOTA_FISCAL_VENDA N
    LEFT JOIN CAD_PESSOA C ON C.CADASTRO = N.CONVENIO
    WHERE N.EMPRESA = :EMPRESA AND N.IDENTIFICACAO_ARQUIVO_XML_NFE = :ARQUIVO
    ORDER BY N.SERIE, N.NUMERO)sql",
                    {{"EMPRESA", db::Value(empresa_atual)},
                     {"ARQUIVO", db::Value(chave + QStringLiteral("-nfe.xml"))}});
                // '2' is an invoice already marked as delivered: it is neither dated again nor
                // listed, so a second run of the same file lists only what is new.
                if (nota.empty() || nota[0][6].asString() == QLatin1String("2")) {
                    continue;
                }
                const auto& n = nota[0];
                // "yyyy-mm-dd...".
                const std::optional<QDate> entregue =
                    data_por_posicoes(remove_aspas_simples(p.celula(6, linha)).trimmed(), 8, 5, 0);
                // The day starts at position 8, the month at 5 and the year at 0:
                // "2024-03-05T14:20" gives 05/03/2024 and the time is ignored. Without a date the
                // run stops here, before the invoice is marked.
                if (!entregue) {
                    throw ErroCelula(linha, 6, QStringLiteral("data inválida"));
                }
                // Company, series and number come from the row just read, not from the sheet; only
                // the date is the sheet's.
                marca_nota_entregue_cliente(t, n[0], n[1], n[2], *entregue);
                // As read before the change.
                arquivo.linha({n[1].asString(), n[2].asString(), n[12].asString(), data_texto(n[3]),
                               n[4].asString(), n[5].asString(), n[6].asString(), data_texto(n[7]),
                               n[8].asString(), data_texto(n[9]), n[10].asString(),
                               n[11].asString()});
            }
            return QStringLiteral(
                "Notas entregues para os clientes atualizadas com sucesso. Verifique.");
        });
}

// ---- The products registered with B2W against the catalogue -------------------------------------

void valida_produtos(Tfrmsuporte& janela) {
    // Puts each product of the sheet beside the one found in the catalogue. Three searches are
    // tried in turn, and the first that finds something ends the search.
    if (!confirma_reparo(
            QStringLiteral("Deseja gerar a planilha de validação dos produtos cadastrados na ") +
            b2w() + QLatin1Char('?'))) {
        return;
    }
    // The product number that separates the two ways of matching used in the first search below.
    const int limite = codigo_instalacao(C::ProdutoLimiteValidacaoB2W);
    executa_ferramenta_arquivo_site(
        janela, QStringLiteral("SKU_B2W_X_Zentorix.csv"),
        [&](const Planilha& p, TransacaoReparo& t, ArquivoSite& arquivo) -> QString {
            // The three searches share this query and differ in the condition added to it. Only
            // fixed text goes into condicao; the value from the sheet is bound. The order by
            // product and SEQ picks the lowest product and its first barcode.
            const auto busca = [&t](const char* condicao, const db::Value& valor,
                                    const db::Value& limite_codigo = db::Value()) {
                ParametrosReparo parametros{{"EMPRESA", db::Value(empresa_atual)},
                                            {"VALOR", valor}};
                // LIMITE is bound only when given, because just one of the conditions names it.
                if (!limite_codigo.isNull()) {
                    parametros.emplace_back("LIMITE", limite_codigo);
                }
                return t.seleciona(
                    std::string(
                        R"sql(SELECT FIRST 1 P.CADASTRO, P.DESCRICAO, P.REFERENCIA, P.REFERENCIA_COMPLEMENTAR,
           I.CODIGO_BARRA, P.INATIVO
    FROM CAD_PRODUTO P
    LEFT JOIN CAD_IT_PRODUTO_CODIGO_BARRA I ON I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO
    WHERE P.EMPRESA = :EMPRESA AND )sql") +
                        condicao + " ORDER BY P.CADASTRO, I.SEQ",
                    parametros);
            };
            for (int linha = 1; linha < p.linhas; ++linha) {
                const QString referencia = p.celula(2, linha).trimmed();
                if (referencia.isEmpty()) {
                    continue;
                }
                const QString barras = p.celula(7, linha).trimmed();
                // The sheet's cells go out as they are, untrimmed and in this order; the trimmed
                // copies serve the searches only.
                QStringList campos{p.celula(1, linha), p.celula(0, linha), p.celula(2, linha),
                                   p.celula(7, linha), p.celula(6, linha)};
                // The older products carry B2W's reference; later ones are sent by their code.
                LinhasReparo produto =
                    busca("P.CADASTRO < :LIMITE AND P.REFERENCIA_COMPLEMENTAR = :VALOR",
                          db::Value(referencia), db::Value(limite));
                if (produto.empty()) {
                    bool ok = false;
                    const int codigo = referencia.toInt(&ok);
                    // A reference that isn't a whole number, such as "AB12", is searched as
                    // product 0.
                    produto = busca("P.CADASTRO = :VALOR", db::Value(ok ? codigo : 0));
                }
                // An empty barcode cell would match the products' empty barcodes.
                if (produto.empty() && !barras.isEmpty()) {
                    // Tried last, when neither the reference nor the code led to a product.
                    produto = busca("I.CODIGO_BARRA = :VALOR", db::Value(barras));
                }
                // Six marks for the six columns of the query, so that each line has eleven fields
                // whether the product was found or not. A column added to the query needs one more
                // mark here.
                if (produto.empty()) {
                    for (int i = 0; i < 6; ++i) {
                        campos << QStringLiteral("X");
                    }
                } else {
                    // The catalogue's values follow in the order of the SELECT, ending with the
                    // product's inactive flag.
                    for (const db::Value& v : produto[0]) {
                        campos << v.asString();
                    }
                }
                arquivo.linha(campos);
            }
            return QStringLiteral("Planilha dos produtos gerado com sucesso. Verifique.");
        });
}

}  // namespace reparos_marketplace

// The titles are built when asked for, not kept as constants, because the partners' names depend
// on the installation.
QString titulo_entrega_mobly_cnova() {
    return QStringLiteral("Corrigir número de entrega PV ") +
           nome_pessoa_instalacao(CodigoInstalacao::ParceiroMobly, QStringLiteral("Mobly")) +
           QStringLiteral(" ou ") +
           nome_pessoa_instalacao(CodigoInstalacao::ParceiroCNova, QStringLiteral("CNOVA")) +
           QStringLiteral("...");
}

QString titulo_pedidos_entregues_b2w() {
    return QStringLiteral("Gerar arquivo de pedidos entregues a transportadora ") +
           reparos_marketplace::b2w() + QStringLiteral("...");
}

QString titulo_pedidos_pendentes_b2w() {
    // Shares the partner's name with the question that the repair asks, so the menu and the dialog
    // agree.
    return QStringLiteral("Verificar pedidos de venda pendentes na ") + reparos_marketplace::b2w() +
           QStringLiteral(" e faturados na ZentorixOnline...");
}

QString titulo_parcelas_b2w() {
    return QStringLiteral("Atualizar as parcelas do pedido de venda ") +
           reparos_marketplace::b2w() + QStringLiteral("...");
}

QString titulo_valida_produtos_b2w() {
    return QStringLiteral("Gerar planilha de validação dos produtos da ") +
           reparos_marketplace::b2w() + QStringLiteral(" x ZentorixOnline...");
}

// The keys are fixed text, even where the title shown is built from the partner's name; a change
// in that name doesn't affect them.
void registra_reparos_marketplace() {
    registra_reparo(QStringLiteral("N261CorrigirnmerodeentregaPVMoblyouCNOVA1"),
                    reparos_marketplace::corrige_numero_entrega);
    registra_reparo(QStringLiteral("N262GerararquivodepedidosentreguesatransportadoraB2W2"),
                    reparos_marketplace::gera_pedidos_entregues);
    registra_reparo(
        QStringLiteral("N2613VerificarpedidosdevendapendentesnaB2WefaturadosnaZentorixOnline2"),
        reparos_marketplace::verifica_pedidos_pendentes);
    registra_reparo(QStringLiteral("AtualizarasparcelasdopedidodevendaB2W1"),
                    reparos_marketplace::atualiza_parcelas);
    registra_reparo(QStringLiteral("AtualizarinformaodeNFeentregueaocliente1"),
                    reparos_marketplace::atualiza_nfe_entregue);
    registra_reparo(QStringLiteral("GerarplanilhadevalidaodosprodutosdaB2WxZentorixOnline1"),
                    reparos_marketplace::valida_produtos);
}

}  // namespace zx::admin::suporte
