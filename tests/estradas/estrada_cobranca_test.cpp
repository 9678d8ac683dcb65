// Road (b): a new company sells on credit and collects through its bank. The collecting account
// and the customer registered, the boleto settings turned on, a sale of 100,00 on credit entered
// in the revenue window, its boleto printed from the receivables window (its bars read back from
// the PDF), the batch remittance (read by the independent reader), the bank's return paying it
// with a tariff, the settlement, a second read of the same return and the receivables report,
// each held against what was typed.

#include "estradas/estrada.h"

#include "common/relogio.h"
#include "support/cnab/boleto_pdf_teste.h"
#include "support/cnab/programas_cnab.h"
#include "platform/report/preview_window.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTableView>

namespace zx::test::estradas {
namespace {

// Runs one long scenario through the program's windows and holds its steps against the database,
// the printed PDF and the bank files. The steps share one company and one `pasta()`, and each
// feeds the next: the account's folder receives the remittance, the number read from the boleto's
// bars names the title to be paid, and the bank's return goes back in through the window. Their
// order therefore can't be changed. An ASSERT guards what later steps stand on, while an EXPECT
// checks a result and lets the run go on. A bare `vistas()` drops the messages gathered so far, so
// that the next reading belongs to one step.
class EstradaCobranca : public EstradaTest {};

TEST_F(EstradaCobranca, UmaVendaAPrazoDoBoletoAoRetornoDoBancoEAoRelatorio) {
    const QString remessas = pasta() + QStringLiteral("/remessas");
    // Created before the account is registered, because the account is given this path. Nothing
    // else is written there, so later a count of one file means one remittance.
    QDir().mkpath(remessas);

    // --- the batch window before any boleto setting: its account lookup lists none, and
    // leaving it the window says what it lacks
    vistas();
    // Only possible at this point: once the account below is registered, the lookup has one to
    // list.
    menu("mov_gerar_lote_boleto_bancario", {});
    EXPECT_FALSE(vistas().isEmpty()) << "the batch window, with no collecting account, closed without a word";

    // --- the payment form of money received, then the settings: boletos printed by the program,
    // payments posted to the accounts in that form
    ASSERT_TRUE(cadastraForma(QStringLiteral("DINHEIRO")));
    configura([](Driver& c) {
        abreAba(c, QStringLiteral("cbimprime_boleto_bancario"));
        c.clica(QStringLiteral("cbimprime_boleto_bancario"));
        c.digita(QStringLiteral("cbopcao_boleto_bancario"), QStringLiteral("WINDOWS"));
        abreAba(c, QStringLiteral("cbcontrola_fluxo_caixa"));
        c.clica(QStringLiteral("cbcontrola_fluxo_caixa"));
        // "1" is the code of DINHEIRO, the form registered just above; the settings refer to it by
        // number, so it has to exist first.
        c.digita(QStringLiteral("edtforma_pagamento_dinheiro"), QStringLiteral("1"));
    });
    // The four columns are joined into one text: a ticked box is stored as 2, so 2, WINDOWS, 2 and
    // form 1 give "2WINDOWS21". In SQL a NULL in any of them makes the whole text NULL, so a
    // setting left unstored fails here too.
    ASSERT_EQ(valor(QStringLiteral("SELECT IMPRIME_BOLETO_BANCARIO || OPCAO_BOLETO_BANCARIO || CONTROLA_FLUXO_CAIXA || "
                                   "FORMA_PAGAMENTO_DINHEIRO FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("2WINDOWS21"))
        << vistas().join(u'\n').toStdString();

    // --- the bank, the collecting account with its remittance folder, the customer
    ASSERT_TRUE(cadastraBanco237());
    cadastra("cad_conta", [&](Driver& d) {
        d.digita(QStringLiteral("edtbanco"), QStringLiteral("237"));
        d.digita(QStringLiteral("edtagencia"), QStringLiteral("1234"));
        d.digita(QStringLiteral("edtdigito_agencia"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtnumero_conta"), QStringLiteral("12345"));
        d.digita(QStringLiteral("edtdigito_numero_conta"), QStringLiteral("6"));
        // The same 2,35 that the bank's scenario charges further down; the final balance of 97.65
        // depends on that amount.
        d.digita(QStringLiteral("edttarifa_boleto"), QStringLiteral("2,35"));
        // This tick is read back below as GERA_BOLETO_BANCARIO = 2.
        d.clica(QStringLiteral("cbgera_boleto_bancario"));
        d.digita(QStringLiteral("edtnome_cedente_boleto"), QStringLiteral("LOJA DO PRIMEIRO DIA LTDA"));
        d.digita(QStringLiteral("edtcnpj_cpf_boleto"), QStringLiteral("11444777000161"));
        d.digita(QStringLiteral("edtnumero_convenio_boleto"), QStringLiteral("1234567"));
        d.digita(QStringLiteral("edtnumero_carteira_boleto"), QStringLiteral("9"));
        d.digita(QStringLiteral("cbtipo_documento_boleto"), QStringLiteral("DUPLICATA MERCANTIL"));
        d.digita(QStringLiteral("edtdiretorio_boleto"), remessas);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("BRADESCO COBRANCA"));
    }, QStringLiteral("collecting account"));
    // Also fixes the account's code as 1, which the payment row and the statement queries further
    // down take for granted.
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, BANCO, GERA_BOLETO_BANCARIO, NUMERO_CARTEIRA_BOLETO FROM CAD_CONTA "
                                    "WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|237|2|9")});
    const QString cliente = cadastraCliente(QStringLiteral("MARIA DA SILVA"));
    ASSERT_FALSE(cliente.isEmpty()) << "the customer was not stored";
    ASSERT_TRUE(cadastraCentroCusto(QStringLiteral("VENDAS")));
    // The sale types this instruction and the cost centre above by their code, 1, and the account
    // plan below by its full number, so the three are registered before it.
    ASSERT_TRUE(cadastraInstrucao(QStringLiteral("NAO RECEBER APOS O VENCIMENTO")));
    ASSERT_TRUE(
        cadastraPlano(QStringLiteral("01010101001"), QStringLiteral("RECEITA DE VENDAS"), QStringLiteral("Receita")));

    // --- F3 on the sales invoice's empty customer field opens no customer for editing
    QStringList f3;
    // Stays empty when the window F3 opens has no `edtcadastro`, so a plain search window can't be
    // mistaken for a customer's registration.
    QString aberto;
    menu("mov_nota_fiscal_venda", {[&](Driver& nota) {
        nota.foca(QStringLiteral("edtcliente"));
        f3 = teclaCom(nota, Qt::Key_F3, {[&](Driver& j) {
            if (j.janela()->findChild<QWidget*>(QStringLiteral("edtcadastro"))) {
                aberto = j.texto(QStringLiteral("edtcadastro")).trimmed();
            }
        }});
        // Queued only after F3 has been handled, so that the answer is there for leaving the
        // invoice unsaved.
        messages().answers = {true};
    }});
    // Fails only when both hold: the registration window opened, and it showed this customer. A
    // blank registration passes. `cliente` was asserted not empty, so an empty `aberto` never
    // equals it.
    EXPECT_FALSE(f3.contains(QStringLiteral("frmcad_pessoa")) && aberto == cliente)
        << "F3 on an empty customer field opened customer " << aberto.toStdString() << " for editing";

    // --- the sale on credit: 100,00 in one instalment due in 30 days
    const QDate vence = relogio().date().addDays(30);
    vistas();
    const QStringList venda = menu("mov_receita", {[&](Driver& d) {
        d.digita(QStringLiteral("edtcliente"), cliente);
        d.digita(QStringLiteral("edtemissao"), hoje());
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("100,00"));
        d.digita(QStringLiteral("edtdocumento"), QStringLiteral("PEDIDO 1"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("VENDA A PRAZO"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01010101001"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        // The customer's registration serves as the seller too, which spares the scenario another
        // person.
        d.digita(QStringLiteral("edtvendedor"), cliente);
        d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        // Saving opens the payment window, and the script passed here drives it; the title exists
        // only once that window is saved as well.
        grava(d, {[&](Driver& c) {
            // F11: the store-credit page.
            c.tecla(Qt::Key_F11);
            c.digita(QStringLiteral("edtvencimento_a_prazo"), vence.toString(QStringLiteral("dd/MM/yyyy")));
            c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("1"));
            c.clica(QStringLiteral("btngerar"));
            // F10 is the cheque page here: "Gravar" is clicked.
            c.clica(QStringLiteral("btngravar"));
        }});
    }});
    const QStringList titulos = linhas(QStringLiteral(
        "SELECT DOCUMENTO, PARCELA, VALOR, SALDO, VENCIMENTO FROM MOV_CONTAS_RECEBER WHERE EMPRESA = 1"));
    ASSERT_EQ(titulos.size(), 1) << "sale: " << venda.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();
    // `section` from field 1 drops DOCUMENTO, so the document's text isn't held to anything. What
    // remains is instalment 1, value 100, balance 100 and the due date as yyyy-MM-dd.
    EXPECT_EQ(titulos[0].section(u'|', 1), QStringLiteral("1|100|100|") + vence.toString(Qt::ISODate));

    // --- the boleto printed from the customer's receivables, to the screen, saved as a PDF
    const QString boleto_pdf = pasta() + QStringLiteral("/boleto.pdf");
    vistas();
    // Scripts are handed to windows in the order they open: first the customer lookup, then the
    // receivables window. The nested calls below follow the same rule, each click carrying the
    // scripts for the windows it opens.
    menu("mov_contas_receber", {[](Driver& consulta) { consulta.clica(QStringLiteral("btnselecionar")); },
                                [&](Driver& receber) {
                                    receber.foca(QStringLiteral("dbgcontas_receber"));
                                    clicaCom(receber, QStringLiteral("btnimprimir"), {[&](Driver& opcao) {
                                        opcao.clica(QStringLiteral("rbboleto_bancario"));
                                        clicaCom(opcao, QStringLiteral("btnselecionar"),
                                                 {[](Driver& destino) {
                                                      destino.clica(QStringLiteral("rbVideo"));
                                                      destino.clica(QStringLiteral("btnok"));
                                                  },
                                                  [&](Driver& p) {
                                                      // The second window of this click, after the choice
                                                      // of destination, is the preview; the cast relies on
                                                      // that order.
                                                      static_cast<report::PreviewWindow*>(p.janela())->savePdf(boleto_pdf);
                                                  }});
                                    }});
                                }});
    ASSERT_TRUE(QFile::exists(boleto_pdf)) << "no boleto printed: " << vistas().join(u'\n').toStdString();
    const QString nosso_numero = valor(QStringLiteral("SELECT NUMERO_BOLETO_BANCARIO FROM MOV_CONTAS_RECEBER WHERE EMPRESA = 1"));
    const QStringList barras = barras_pdf(boleto_pdf, pasta());
    // Exactly one set of bars, since `barras[0]` is read next and the boleto is for a single
    // instalment.
    ASSERT_EQ(barras.size(), 1) << "the boleto's bars";
    const SaidaPrograma leitura_barras =
        roda_python("tests/support/cnab/leitor_cnab.py", {QStringLiteral("--codigo-barras"), barras[0]});
    ASSERT_EQ(leitura_barras.codigo, 0) << leitura_barras.erros.toStdString() << leitura_barras.saida.toStdString();
    const QJsonObject codigo = QJsonDocument::fromJson(leitura_barras.saida).object();
    EXPECT_EQ(codigo.value(QStringLiteral("banco")).toString(), QStringLiteral("237"));
    // The amount is in cents, padded with zeros to ten digits: 100,00 is 10000 cents, hence
    // 0000010000.
    EXPECT_EQ(codigo.value(QStringLiteral("valor")).toString(), QStringLiteral("0000010000"));
    // Bank 237's free field: agency, wallet, the own number's 11 digits, account, a zero.
    const QString livre = codigo.value(QStringLiteral("campo_livre")).toString();
    // The agency takes positions 0 to 3 and the wallet 4 and 5, so the own number starts at 6 and
    // its 11 digits end at 16.
    EXPECT_EQ(livre.mid(0, 4), QStringLiteral("1234"));
    // `left(11)` leaves out whatever the stored number has after its eleven digits, because the
    // bars carry only those.
    EXPECT_EQ(livre.mid(6, 11), nosso_numero.left(11)) << "the bars and the title's own number differ";

    // --- the batch remittance of the pending boleto
    vistas();
    // Queued before the window opens, because `menu` returns only after its scripts have run and
    // the answer is needed during them.
    responde({true});
    menu("mov_gerar_lote_boleto_bancario", {[](Driver& conta) { conta.clica(QStringLiteral("btnselecionar")); },
                                            [](Driver& lote) {
                                                lote.foca(QStringLiteral("dbcontas_receber"));
                                                // The action works on the grid's current title, so
                                                // the grid is focused first; without a title marked,
                                                // "btngerar" would have none to send.
                                                lote.janela()->findChild<QAction*>(QStringLiteral("pm_seleciona_registro"))->trigger();
                                                lote.clica(QStringLiteral("btngerar"));
                                            }});
    const QStringList no_lote = vistas();
    const QStringList remessa = QDir(remessas).entryList(QDir::Files);
    ASSERT_EQ(remessa.size(), 1) << "the batch wrote no remittance: " << no_lote.join(u'\n').toStdString();
    const QString arquivo_remessa = QDir(remessas).filePath(remessa[0]);
    const SaidaPrograma lida = roda_python("tests/support/cnab/leitor_cnab.py",
                                           {QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--layout"),
                                            QStringLiteral("400"), QStringLiteral("--arquivo"), QStringLiteral("remessa"),
                                            arquivo_remessa});
    ASSERT_EQ(lida.codigo, 0) << lida.erros.toStdString() << lida.saida.toStdString();
    QStringList registrados;
    // The reader lists every record of the file. Only the "detalhe" ones carry a title, so the
    // others are passed over.
    for (const QJsonValue& r : QJsonDocument::fromJson(lida.saida).object().value(QStringLiteral("registros")).toArray()) {
        const QJsonObject c = r.toObject().value(QStringLiteral("campos")).toObject();
        if (r.toObject().value(QStringLiteral("registro")).toString() == QLatin1String("detalhe")) {
            registrados << c.value(QStringLiteral("nosso_numero")).toString() + u'|' + c.value(QStringLiteral("valor_titulo")).toString();
        }
    }
    // Taken from the bars and not from the database: a customer pays what the boleto says, so a
    // wrong number in print would surface at the bank.
    const QString pago = livre.mid(6, 11);
    // Here the cents are padded to thirteen digits. Comparing the whole list also proves that no
    // second title was sent.
    EXPECT_EQ(registrados, QStringList{pago + QStringLiteral("|0000000010000")})
        << "the remittance does not register the title the boleto's bars name";

    // --- the bank registers the remittance and returns the boleto paid, 100,00 with 2,35 of tariff
    const QString banco = pasta() + QStringLiteral("/banco");
    // Both simulator runs share this folder: the first records the remittance, and the second
    // answers from that record.
    QDir().mkpath(banco);
    const SaidaPrograma aceito = roda_python("tools/bank_simulator/simulador_banco.py",
                                             {QStringLiteral("remessa"), QStringLiteral("--banco"), QStringLiteral("237"),
                                              QStringLiteral("--estado"), banco, arquivo_remessa});
    ASSERT_EQ(aceito.codigo, 0) << "the bank refused the remittance: " << aceito.erros.toStdString() << aceito.saida.toStdString();
    const QString cenario = pasta() + QStringLiteral("/cenario.json");
    {
        // The inner block closes the file, which flushes it to disk before the simulator opens it.
        QFile f(cenario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("data"), hoje()},
                                          {QStringLiteral("numero"), 1},
                                          {QStringLiteral("liquidar"),
                                           QJsonArray{QJsonObject{{QStringLiteral("nosso_numero"), pago},
                                                                  {QStringLiteral("data"), hoje()},
                                                                  {QStringLiteral("valor"), QStringLiteral("100.00")},
                                                                  {QStringLiteral("tarifa"), QStringLiteral("2.35")}}}}})
                    .toJson());
    }
    const QString retorno = pasta() + QStringLiteral("/retorno.ret");
    const SaidaPrograma respondeu = roda_python(
        "tools/bank_simulator/simulador_banco.py",
        {QStringLiteral("retorno"), QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--layout"),
         QStringLiteral("400"), QStringLiteral("--estado"), banco, QStringLiteral("--cenario"), cenario, retorno});
    ASSERT_EQ(respondeu.codigo, 0) << "the bank could not pay the title the customer paid (" << pago.toStdString()
                                   << "): " << respondeu.erros.toStdString();

    // --- the return window: the file chosen, imported, "Baixar"
    const auto leRetorno = [&](QStringList& importado, QStringList& baixado) {
        menu("mov_boleto_retorno", {[&](Driver& r) {
            // Queued before the click, since the file dialog takes its choice from here.
            messages().files = {retorno};
            r.clica(QStringLiteral("btnprocurar"));
            vistas();
            r.clica(QStringLiteral("btnabrir"));
            importado = vistas();
            // Set only after the import's messages are read, so the answer is meant for "Baixar"
            // and not for the import.
            responde({true});
            r.clica(QStringLiteral("btnbaixar"));
            baixado = vistas();
        }});
    };
    QStringList importado, baixado;
    leRetorno(importado, baixado);
    const QString pagamentos = QStringLiteral(
        "SELECT VALOR_PAGO, JUROS_PAGO, CONTA FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = 1 ORDER BY SEQ");
    ASSERT_EQ(linhas(pagamentos).size(), 1) << "import: " << importado.join(u'\n').toStdString()
                                            << "\nBaixar: " << baixado.join(u'\n').toStdString();
    // Paid 100, interest 0, account 1. Had the tariff been taken from the payment, the first value
    // would be 97.65.
    EXPECT_EQ(linhas(pagamentos), QStringList{QStringLiteral("100|0|1")}) << "the customer paid 100,00; the tariff is the bank's";
    const QString saldo_titulo = QStringLiteral(
        "SELECT CAST(SALDO AS NUMERIC(15,2)) || '|' || CAST(SALDO_LIQUIDO AS NUMERIC(15,2)) FROM MOV_CONTAS_RECEBER WHERE EMPRESA = 1");
    EXPECT_EQ(valor(saldo_titulo), QStringLiteral("0.00|0.00"));
    // The account: the customer's 100,00 in, the bank's 2,35 out as its expense.
    const QString extrato = QStringLiteral(
        "SELECT CAST(CREDITO AS NUMERIC(15,2)) || '|' || CAST(DEBITO AS NUMERIC(15,2)) FROM CAD_IT_CONTA WHERE EMPRESA = 1 "
        "AND CONTA = 1 ORDER BY SEQ");
    // Looks for the customer's entry among the others, since the tariff may have a row of its own.
    EXPECT_TRUE(linhas(extrato).contains(QStringLiteral("100.00|0.00"))) << linhas(extrato).join(u' ').toStdString();
    // 100.00 in less 2.35 out leaves 97.65, the account having started with nothing.
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(SALDO AS NUMERIC(15,2)) FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 1")),
              QStringLiteral("97.65"))
        << linhas(extrato).join(u' ').toStdString();
    EXPECT_EQ(saldosForaDosLancamentos(), QStringList());
    EXPECT_GT(baixado.size(), 1) << "\"Baixar\" said nothing of what it settled: " << baixado.join(u'\n').toStdString();

    // --- the same return read again settles nothing
    const QStringList antes = linhas(pagamentos) + linhas(extrato) + linhas(saldo_titulo);
    QStringList importado2, baixado2;
    leRetorno(importado2, baixado2);
    // Payments, statement and title balance are compared together, so a repeated payment shows up
    // as an extra row or a changed balance.
    EXPECT_EQ(linhas(pagamentos) + linhas(extrato) + linhas(saldo_titulo), antes)
        << "a second read of the return changed the rows: " << importado2.join(u'\n').toStdString() << " / "
        << baixado2.join(u'\n').toStdString();
    // Unchanged rows alone could also mean that the file wasn't read; this message shows that it
    // was, and that its title was recognised.
    EXPECT_TRUE(importado2.join(u' ').contains(QStringLiteral("já foram Baixados"))) << importado2.join(u'\n').toStdString();

    // --- the receivables report of the customer's titles: its line, its total
    QString relatorio;
    menu("rel_contas_receber_por_cliente_detalhado", {[&](Driver& r) {
        // The title is settled by now, so the report is asked for all titles and not just for
        // those still open.
        r.clica(QStringLiteral("cblistar_todos_titulos"));
        relatorio = imprimeNaTela(r, QStringLiteral("btnfiltrar"));
    }});
    ASSERT_FALSE(relatorio.isEmpty()) << "the receivables report was not printed: " << vistas().join(u'\n').toStdString();
    const auto titulo = valoresImpressos(relatorio, QRegularExpression(QStringLiteral("^RT\\s.*MARIA DA SILVA")));
    const auto total = valoresImpressos(relatorio, QRegularExpression(QStringLiteral("T\\.O\\.T\\.A\\.L\\.")));
    // One match each, which makes the `[0]` below valid and rules out a title printed twice.
    ASSERT_EQ(titulo.size(), 1u) << relatorio.toStdString();
    ASSERT_EQ(total.size(), 1u) << relatorio.toStdString();
    // Its value as sold, nothing left to receive; the total is its line.
    EXPECT_EQ(titulo[0].value(0), QStringLiteral("100,00")) << relatorio.toStdString();
    // The last value on the line is what is left to receive. `value` gives an empty text for a
    // missing position, so a line without figures fails the comparison instead of stopping the
    // run.
    EXPECT_EQ(titulo[0].value(titulo[0].size() - 1), QStringLiteral("0,00")) << relatorio.toStdString();
    EXPECT_EQ(total[0].value(0), titulo[0].value(0)) << relatorio.toStdString();
    // With a single title, the total's first and last figures have to equal that line's own.
    EXPECT_EQ(total[0].value(total[0].size() - 1), titulo[0].value(titulo[0].size() - 1)) << relatorio.toStdString();
}

}  // namespace
}  // namespace zx::test::estradas
