// The invoice window's save: each check's message and the field it puts the focus on, the
// legal texts in their order, the discount's remainder on the first line, and a refused apply
// that keeps everything typed and runs nothing after it.
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QTabWidget>

namespace zx::test {
namespace gravacao_janela_nota {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;
// A saved pending NF-e is offered its XML at once (answered "Não" here).
const QString kGeracao = QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?");
// What a save of a pending NF-e says: stored under its number, then the XML offered.
QStringList gravadaEGeracao(int numero) {
    // The order matters: the stored notice comes before the XML question. Tests compare the whole
    // list with this one, so an extra, missing or swapped message fails them.
    return {QStringLiteral("Atenção: Nota Fiscal Nº %1 Gravada com Sucesso.").arg(numero), kGeracao};
}

// Tests start from a header that would save, spoil or change what they are about, and save with
// the key the clerk uses. The helpers work on the window's own datasets, so values can be set
// without passing through the field editors.
class GravacaoJanelaNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // Zero, together with the model below, lets the next window start a new invoice instead of
        // loading a number left by an earlier test.
        numero_documento = 0;
        modelo_documento_fiscal = QStringLiteral("NFe");
        // Without a default seller the save has nothing to fall back on, which the case of a
        // missing seller below relies on.
        empresa("UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL");
        // The customer as the header's code field takes it: registered with what an NF-e needs.
        clienteCompleto();
    }
    void TearDown() override {
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // A new invoice whose header passes every check.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> notaValida() {
        auto j = notaNova();
        j->nota().cdsnota_fiscal_venda.fieldByName("NOME_VENDEDOR").setValue(QStringLiteral("CLIENTE SP"));
        return j;
    }
    // Goes through the F10 key and not the button's handler, so the window's key handling is
    // exercised along with the save.
    static void grava(Tfrmmov_nota_fiscal_venda& j) {
        Driver d(&j);
        d.tecla(Qt::Key_F10);
    }
    // The stored invoice `numero` of series 1 opened in the window and "Alterar" pressed.
    static std::unique_ptr<Tfrmmov_nota_fiscal_venda> abreParaAlterar(int numero) {
        // Number and series must be set before construction, as the window loads the invoice they
        // name.
        numero_documento = numero;
        serie_documento = QStringLiteral("1");
        auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        // The window is shown and made active before the click, since focus can only be given
        // inside an active window. Whether "Alterar" succeeded is left to the callers, which
        // assert that saving is enabled.
        QApplication::setActiveWindow(j.get());
        Driver(j.get()).clica(QStringLiteral("btnalterar"));
        return j;
    }
    int notasGravadas() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")).value(0).toInt(); }
    // Three lines of one product at 10.00, posted.
    static void tresLinhas(Tfrmmov_nota_fiscal_venda& j) {
        // Three equal lines total 30.00 and make sharing visible: 3.00 divides evenly among them,
        // while 10.00 does not. Each line is posted so that it counts as a record before the save.
        db::ClientDataSet& itens = j.nota().cdsit_nota_venda_produto;
        for (int seq = 1; seq <= 3; ++seq) {
            itens.append();
            itens.fieldByName("SEQ").setValue(seq);
            itens.fieldByName("PRODUTO").setValue(1);
            itens.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("CAMISETA"));
            itens.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("5102"));
            itens.fieldByName("QUANTIDADE").setValue(1.0);
            itens.fieldByName("VALOR").setValue(10.0);
            itens.post();
        }
    }
};

// One broken header: quebra spoils a header that would pass, and the rest is what must follow,
// namely the message, the focused widget's name and the page in front.
struct CasoCheck {
    const char* nome;
    std::function<void(db::ClientDataSet&)> quebra;
    const char* mensagem;
    const char* foco;
    Aba aba;
};

TEST_F(GravacaoJanelaNotaTest, EachCheckShowsItsMessageAndPutsTheFocusOnItsField) {
    // Builds a breaker that sets one column to null. The inner lambda copies only the pointer,
    // which stays valid because the column names are string literals.
    const auto nulo = [](const char* coluna) {
        return [coluna](db::ClientDataSet& c) { c.fieldByName(coluna).setValue(db::Value()); };
    };
    const auto poe = [](const char* coluna, db::Value v) {
        return [coluna, v](db::ClientDataSet& c) { c.fieldByName(coluna).setValue(v); };
    };
    // The import case needs a customer in a city of state 'EX'. With the usual customer the
    // nature's own check would refuse first, and the missing document number would not be reached.
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (99, 'EXTERIOR', 'EX', 1058)");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, CIDADE) VALUES (78, '1', '1', '1', 'CLIENTE EXTERIOR', 99)");
    // addMonths shortens the day to fit the target month, so 31 January becomes 28 or 29 February
    // and not a day in March. The result is therefore a different month on whatever day the test
    // runs.
    const QDate hoje = QDate::currentDate();
    // A case expects exactly one message, so it may break only the rule it names. A second broken
    // rule checked earlier would show its own message and focus instead.
    const CasoCheck casos[] = {
        {"cliente", nulo("CLIENTE"), "Cliente não informado. Preencha o campo para poder salvar o registro...",
         "edtcliente", Aba::Produtos},
        {"emissão", nulo("EMISSAO"), "Data da Emissão da Nota não Informado ou Inválido. Verifique...", "edtemissao",
         Aba::Produtos},
        {"devolução sem saída",
         [](db::ClientDataSet& c) {
             // The case needs both changes: a return as the purpose, and no exit date.
             c.fieldByName("FINALIDADE_EMISSAO_NFE").setValue(QStringLiteral("Devolução"));
             c.fieldByName("DATA_SAIDA").setValue(db::Value());
         },
         "Data de Saída da Nota não Informada ou Inválida. Verifique...", "edtdata_saida", Aba::Produtos},
        {"saída em outro mês", poe("DATA_SAIDA", db::Value(hoje.addMonths(1))),
         "A data de saída da nota deve ser no mesmo mês de emissão. Verifique...", "edtdata_saida", Aba::Produtos},
        {"natureza", nulo("NATUREZA_OPERACAO_01"),
         "Natureza de Operação não informado. Preencha o campo para poder salvar o registro...",
         "edtnatureza_operacao_01", Aba::Produtos},
        // An interstate nature for a customer of the company's own state.
        {"natureza de outro estado", poe("NATUREZA_OPERACAO_01", db::Value(QStringLiteral("6108"))),
         "A Natureza de Operação 6108 somente é utilizada para Clientes que Residem Fora do Estado de SP",
         "edtnatureza_operacao_01", Aba::Produtos},
        {"vendedor sem padrão", nulo("VENDEDOR"),
         "Vendedor não informado. Preencha o campo para poder salvar o registro...", "edtvendedor", Aba::Produtos},
        {"importação sem documento",
         [](db::ClientDataSet& c) {
             c.fieldByName("CLIENTE").setValue(78);  // an import nature needs a customer abroad
             c.fieldByName("NATUREZA_OPERACAO_01").setValue(QStringLiteral("3102"));
         },
         "Nº Documento (DI/DSI/DA) da Importação não informado. Preencha o campo para poder salvar o registro...",
         "edtnumero_documento_importacao", Aba::Importacao},
        {"SCAN sem data", poe("FORMA_EMISSAO_NFE", db::Value(QStringLiteral("Contingência SCAN"))),
         "Data de Entrada em Contingência SCAN da Nota não Informado ou Inválido. Verifique...",
         "edtdata_entrada_nfe_scan", Aba::Scan},
        {"modalidade", nulo("MODALIDADE_FRETE"),
         "Modalidade do Frete não informado. Preencha o campo para poder salvar o registro...", "edtmodalidade_frete",
         Aba::Transportadora},
        {"instrução", nulo("INSTRUCAO_COBRANCA"),
         "Instrução de Cobrança não informado. Preencha o campo para poder salvar o registro...",
         "edtinstrucao_cobranca", Aba::Financeiro},
        {"indicador", nulo("INDICADOR_FORMA_PAGAMENTO"),
         "Indicador da Forma de Pagamento não informado. Preencha o campo para poder salvar o registro...",
         "edtindicador_forma_pagamento", Aba::Financeiro},
        {"centro de custo", nulo("CENTRO_CUSTO"),
         "Centro de Custo não informado. Preencha o campo para poder salvar o registro...", "edtcentro_custo",
         Aba::Financeiro},
        {"plano de contas", nulo("PLANO_CONTAS"),
         "Plano de Contas não informado. Preencha o campo para poder salvar o registro...", "edtplano_contas",
         Aba::Financeiro},
    };
    for (const CasoCheck& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto j = notaValida();
        // The damage is done on a window built anew for the case, so nothing spoiled by the
        // previous one carries over.
        caso.quebra(j->nota().cdsnota_fiscal_venda);
        grava(*j);
        const QStringList m = mensagens();
        // On failure the output adds how many invoices were saved, the purpose and the exit date,
        // which tells a check that let the invoice through from one that stopped it for another
        // reason.
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString() << " saved: " << notasGravadas() << " "
                               << j->nota().cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString().toStdString()
                               << "|" << j->nota().cdsnota_fiscal_venda.fieldByName("DATA_SAIDA").asString().toStdString();
        EXPECT_TRUE(m.front().endsWith(QString::fromUtf8(caso.mensagem))) << m.front().toStdString();
        // Stops the case if nothing has the focus, as the next line dereferences the pointer.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(caso.foco));
        // The page must come forward together with the focus: the missing freight mode, for
        // instance, has to end on Aba::Transportadora, while the customer case stays on
        // Aba::Produtos.
        EXPECT_EQ(j->abas()->currentWidget(), j->pagina(caso.aba));
        EXPECT_EQ(notasGravadas(), 0);
        // The header keeps what was typed.
        EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("NOME_CLIENTE").asString(), QStringLiteral("CLIENTE SP"));
        // The header still holds unsaved typing, so a yes is scripted for the question closing may
        // ask. The messages are then drained to let the next case count from zero.
        messages().answers = {true};
        j->reject();
        mensagens();
    }
}

TEST_F(GravacaoJanelaNotaTest, AnExitDateInTheSameMonthOfAnotherYearPassesAndTheSaveClearsTheWindow) {
    auto j = notaValida();
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
    // The check looks at the month and not at the year. Adding a year keeps the month even on 29
    // February, which becomes 28 February.
    c.fieldByName("DATA_SAIDA").setValue(QDate::currentDate().addYears(1));
    grava(*j);
    EXPECT_EQ(mensagens(), gravadaEGeracao(1));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SERIE, NUMERO, CLIENTE, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("1|1|1|NFE Pendente")});
    // The save hands the stored number back through the global, while the window itself has
    // already moved on to number 2.
    EXPECT_EQ(numero_documento, 1);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));  // a new one under the next number
    EXPECT_TRUE(c.fieldByName("CLIENTE").isNull());
}

TEST_F(GravacaoJanelaNotaTest, LegalTextsGoSubstitutionThenSimplesThenLegislation) {
    executa("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, TIPO_LANCAMENTO) "
            "VALUES (1, 7, 'ISENTO CONFORME RICMS', '1', 'Venda')");
    // The texts add up from case to case: regime 3 gives the legislation alone, regime 1 puts the
    // Simples text before it, and the debits of 12.50 and 3.40 add the credit sentence and, ahead
    // of everything, the substitution text.
    struct Caso {
        int regime;
        double debitoIcms, debitoSt;
        const char* esperado;
    } casos[] = {
        {3, 0, 0, "ISENTO CONFORME RICMS; ;\r\n"},
        {1, 0, 0, "EMPRESA OPTANTE SIMPLES NACIONAL \r\nNAO GERA DIREITO A CREDITO FISCAL DE ISS E IPI ; ;\r\n"
                  "ISENTO CONFORME RICMS; ;\r\n"},
        {1, 12.5, 3.4,
         "BASE DE CALCULO DOS ITENS COM ST RS  40,00  VALOR DO ICMS DA ST RS  3,40; ;"
         "EMPRESA OPTANTE SIMPLES NACIONAL \r\nNAO GERA DIREITO A CREDITO FISCAL DE ISS E IPI \r\n"
         "PERMITE O APROV. DO CREDITO DE ICMS NO VALOR DE RS 12,50\r\nCORRESP. A ALIQUOTA 2,56% NOS TERMOS DO ART.23 "
         "DA LC N 123.; ;\r\nISENTO CONFORME RICMS; ;\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.regime);
        // Invoices of the previous case are removed so that this one is stored as number 1 again,
        // as the expected messages require.
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        auto j = notaValida();
        db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
        c.fieldByName("LEGISLACAO").setValue(7);
        c.fieldByName("REGIME_TRIBUTARIO").setValue(caso.regime);
        c.fieldByName("VALOR_DEBITO_ICMS").setValue(caso.debitoIcms);
        c.fieldByName("VALOR_DEBITO_SUBST_TRIBUTARIA").setValue(caso.debitoSt);
        // The base is 40.00 in all three cases, yet only the last one mentions it: the
        // substitution text depends on the debit being other than zero, not on the base.
        c.fieldByName("BASE_DEBITO_SUBST_TRIBUTARIA").setValue(40.0);
        grava(*j);
        EXPECT_EQ(mensagens(), gravadaEGeracao(1));
        const QStringList t = linhas(QStringLiteral("SELECT OBSERVACAO_LEGISLACAO FROM MOV_NOTA_FISCAL_VENDA"));
        ASSERT_EQ(t.size(), 1);
        // Compared character by character, including the "; ;" marks and the line breaks, which
        // differ between the texts: the substitution one ends without a break.
        EXPECT_EQ(t.front(), QString::fromUtf8(caso.esperado));
    }
}

TEST_F(GravacaoJanelaNotaTest, TheDiscountRemainderGoesToTheFirstLine) {
    auto j = notaValida();
    tresLinhas(*j);
    ASSERT_EQ(j->nota().cdsit_nota_venda_produto.recordCount(), 3);
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
    // Edit is called only from Browse, so a header still being inserted or edited keeps the state
    // it is in.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    c.fieldByName("VALOR_DESCONTO").setValue(10.0);
    c.fieldByName("VALOR_FRETE").setValue(3.0);
    grava(*j);
    EXPECT_EQ(mensagens(), gravadaEGeracao(1));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, VALOR_DESCONTO_RATEADO, VALOR_FRETE_RATEADO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|3.334|1"), QStringLiteral("2|3.333|1"), QStringLiteral("3|3.333|1")}));
}

TEST_F(GravacaoJanelaNotaTest, ARefusedApplyKeepsEverythingTypedAndRunsNothingAfterIt) {
    auto j = notaValida();
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
    c.fieldByName("HORA_SAIDA").setValue(QStringLiteral("10:30:45"));  // longer than the column holds
    grava(*j);
    const QStringList m = mensagens();
    // One message, the refusal itself: neither the stored notice nor the XML question may follow
    // an apply that failed.
    EXPECT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notasGravadas(), 0);
    // Still the same invoice, still pending: not cleared for the next one.
    EXPECT_EQ(c.fieldByName("NOME_CLIENTE").asString(), QStringLiteral("CLIENTE SP"));
    // The pending changes must survive the failure, because they are what the next save sends. An
    // emptied change log would make the retry store nothing.
    EXPECT_GT(c.changeCount(), 0);
    EXPECT_EQ(j->estado_registro_nota(), 1);
    Driver d(j.get());
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    // Mended, it saves.
    c.edit();
    c.fieldByName("HORA_SAIDA").setValue(QStringLiteral("10:30"));
    grava(*j);
    // Still number 1, so the refused attempt used up no number.
    EXPECT_EQ(mensagens(), gravadaEGeracao(1));
    EXPECT_EQ(notasGravadas(), 1);
}

// The server gone under the save (restarted, or the network dropped): the clerk reads the
// system's message, nothing is stored and nothing typed is lost; on a connection made anew the
// same invoice saves.
TEST_F(GravacaoJanelaNotaTest, TheServerGoneUnderTheSaveIsToldInTheSystemsWordsAndTheInvoiceSavesOnceItIsBack) {
    auto j = notaValida();
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
    // Stays in scope to the end of the test, so it is in place both for the save that fails and
    // for the one that succeeds.
    TratadorDoPrograma tratador;
    mensagens();
    // The connection falls after the invoice was filled in, so the save is the first thing to meet
    // the loss.
    derrubaConexao();
    grava(*j);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: A Conexão com o Banco de Dados foi Perdida. Verifique "
                                                      "a Rede e o Servidor e Entre Novamente no Sistema...")});
    EXPECT_EQ(c.fieldByName("NOME_CLIENTE").asString(), QStringLiteral("CLIENTE SP"));
    EXPECT_EQ(j->estado_registro_nota(), 1);
    // Must come before the count below, which itself needs a working connection.
    religaConexao();
    EXPECT_EQ(notasGravadas(), 0);
    // Same window and same typed data, with no field set again: the retry has only what the failed
    // save left in the dataset.
    grava(*j);
    EXPECT_EQ(mensagens(), gravadaEGeracao(1));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SERIE, NUMERO, CLIENTE, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("1|1|1|NFE Pendente")});
}

TEST_F(GravacaoJanelaNotaTest, AStoredInvoiceKeepsItsCustomerOnceItsReceivablesWereSettled) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, CIDADE) VALUES (77, '1', '1', '1', 'OUTRO CLIENTE', 10)");
    {
        // The first window lives in a block of its own, so it is closed and destroyed before the
        // stored invoice is opened in another.
        auto nova = notaValida();
        grava(*nova);
        mensagens();
        nova->reject();
    }
    ASSERT_EQ(notasGravadas(), 1);
    auto j = abreParaAlterar(1);
    Driver d(j.get());
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
    ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    c.edit();
    // Code and name are changed together, as they are separate columns of the header and the
    // message below has to show which name it uses.
    c.fieldByName("CLIENTE").setValue(77);
    c.fieldByName("NOME_CLIENTE").setValue(QStringLiteral("OUTRO CLIENTE"));
    mensagens();
    // A settled title of the stored customer refuses the change.
    executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, VALOR_PAGO) "
            "VALUES (1, 'NF', 'NF', 1, 1, '1', 1, 1, 10)");
    grava(*j);
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    // The message names the stored customer, CLIENTE SP, and not the OUTRO CLIENTE now typed, so
    // the name must come from the stored invoice. The break inside it is a lone carriage return.
    EXPECT_TRUE(m.front().endsWith(QStringLiteral("A Nota Fiscal do Cliente CLIENTE SP\rpossuí Títulos que já foram Pagos "
                                                  "Parcialmente ou Integralmente. Impossível Alterar o Cliente da Nota Fiscal")))
        << m.front().toStdString();
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
    // The database keeps customer 1 while the window keeps 77, so the clerk can correct the entry
    // or try again.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(c.fieldByName("CLIENTE").asInteger(), 77);  // still as typed
    // Without it the new customer is saved.
    executa("DELETE FROM MOV_IT_CONTAS_RECEBER");
    // Nothing is typed again: with the payment gone, the same pending change passes, which shows
    // that the payment alone was the obstacle.
    grava(*j);
    mensagens();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CLIENTE FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("77")});
    messages().answers = {true};
    j->reject();
    mensagens();
}

// Every save that stored the invoice says so with its number, in a box that closes by itself,
// before the XML is offered: a new invoice under its definitive number, and a change of a stored
// one; a save that stores nothing says none of it.
TEST_F(GravacaoJanelaNotaTest, EverySaveThatStoredTheInvoiceSaysSoWithItsNumber) {
    // Invoice 4 is stored beforehand, so the next number is 5. The notice must then carry the
    // number really given and cannot pass with a fixed 1.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "STATUS) VALUES (1, 1, 4, 'NF', '1', 'NFE Pendente')");
    // Collects the stored notices with their full request, including the seconds the box stays
    // open, which the plain texts do not give. Call it before mensagens(), which empties the list
    // it reads.
    const auto gravadas = [] {
        std::vector<ui::MessageRequest> r;
        for (const ui::MessageRequest& m : messages().shown) {
            if (m.text.contains(QStringLiteral("Gravada com Sucesso"))) {
                r.push_back(m);
            }
        }
        return r;
    };
    {
        // Refused by a check: nothing stored, nothing said of it.
        auto recusada = notaValida();
        recusada->nota().cdsnota_fiscal_venda.fieldByName("CLIENTE").setValue(db::Value());
        mensagens();
        grava(*recusada);
        EXPECT_TRUE(gravadas().empty());
        EXPECT_EQ(mensagens().size(), 1);
        // The one stored invoice is number 4 from the setup; the refused one added nothing.
        EXPECT_EQ(notasGravadas(), 1);
        messages().answers = {true};
        recusada->reject();
        mensagens();
    }
    {
        auto nova = notaValida();
        mensagens();
        grava(*nova);
        const auto ditas = gravadas();
        ASSERT_EQ(ditas.size(), 1u) << mensagens().join(u'\n').toStdString();
        // The request's text comes without the "Atenção: " that the list returned by mensagens()
        // puts in front.
        EXPECT_EQ(ditas[0].text, QStringLiteral("Nota Fiscal Nº 5 Gravada com Sucesso."));
        EXPECT_EQ(ditas[0].seconds, kSegundosAviso) << "the box closes by itself";
        EXPECT_EQ(mensagens(), gravadaEGeracao(5));
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO")),
                  (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
        nova->reject();
        mensagens();
    }
    // The stored invoice 5 opened, changed and saved again.
    auto j = abreParaAlterar(5);
    Driver d(j.get());
    ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
    c.edit();
    c.fieldByName("OBSERVACAO_EXTRA").setValue(QStringLiteral("ENTREGAR PELA MANHA"));
    // Drops what opening and "Alterar" may have said, so that what is collected below comes from
    // this save alone.
    mensagens();
    grava(*j);
    const auto ditas = gravadas();
    ASSERT_EQ(ditas.size(), 1u) << mensagens().join(u'\n').toStdString();
    EXPECT_EQ(ditas[0].text, QStringLiteral("Nota Fiscal Nº 5 Gravada com Sucesso."));
    // The notice alone does not prove the change was written, so the column is read back from the
    // database.
    EXPECT_EQ(linhas(QStringLiteral("SELECT OBSERVACAO_EXTRA FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5")),
              QStringList{QStringLiteral("ENTREGAR PELA MANHA")});
    mensagens();
    messages().answers = {true};
    j->reject();
    mensagens();
}

// The access key's numeric code as stored: never the number the invoice is stored under (which
// another workstation may have moved on meanwhile) nor a code the authority forbids; a code
// that is allowed stays as drawn.
TEST_F(GravacaoJanelaNotaTest, TheStoredNumericCodeIsNeverTheInvoicesNumberNorAForbiddenCode) {
    // Code 1 equals the invoice's own number and is replaced. Code 2 is fine while the window
    // shows number 1, but the invoice ends up as 2, so the check must use the final number.
    // 11111111 and 12345678 are forbidden whatever the number. 4711 stays, even though the number
    // moves from 1 to 2.
    const struct {
        int codigo;
        bool outraNotaAntes;  // number 1 stored meanwhile: this one is saved as 2
        bool mantido;
    } casos[] = {
        {1, false, false}, {2, true, false}, {11111111, false, false}, {12345678, false, false}, {4711, true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        auto j = notaValida();
        db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
        ASSERT_EQ(c.fieldByName("NUMERO").asInteger(), 1);
        // The code drawn when the window opens must already be allowed for number 1; the cases
        // then overwrite it to bring about an unlucky draw.
        ASSERT_TRUE(fiscal::CodigoNumericoPermitido(c.fieldByName("CODIGO_NUMERICO").asInteger(), 1));
        c.fieldByName("CODIGO_NUMERICO").setValue(caso.codigo);  // as if the draw had given it
        // Inserted after the window took number 1, as another workstation would do, so the save
        // finds that number taken and has to move on to 2.
        if (caso.outraNotaAntes) {
            executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
                    "STATUS) VALUES (1, 1, 1, 'NF', '1', 'NFE Pendente')");
        }
        grava(*j);
        const int numero = caso.outraNotaAntes ? 2 : 1;
        EXPECT_EQ(mensagens(), gravadaEGeracao(numero));
        const QStringList r = linhas(QStringLiteral("SELECT CODIGO_NUMERICO FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = ") +
                                     QString::number(numero));
        ASSERT_EQ(r.size(), 1);
        const int guardado = r.front().toInt();
        EXPECT_TRUE(fiscal::CodigoNumericoPermitido(guardado, numero)) << guardado;
        // Checks both directions at once: an allowed code must come back unchanged, and a replaced
        // one must differ from what was set.
        EXPECT_EQ(guardado == caso.codigo, caso.mantido) << guardado;
    }
}

// What the save derives on the header: the rural fund of a producer's invoice (and its share
// on each line), the document's situation by model and purpose, the paper consumer model, and
// the emission date enciphered.
TEST_F(GravacaoJanelaNotaTest, TheSaveDerivesTheRuralFundTheSituationAndTheEncipheredDate) {
    const struct {
        const char* nome;
        bool nfe;
        const char* finalidade;
        const char* complementoIcms;
        const char* consumidor;
        bool produtor;
        const char* modelo;
        int situacao;
        // The fund of 0.736 is 2.3% of 32.00, which is three lines of 10.00 plus 3.00 freight less
        // 1.00 discount. A third of it is 0.2453, expected on the first line as 0.245. Cases that
        // do not mark a producer's invoice expect zero in both.
        double produtorValor, produtorLinha;
    } casos[] = {
        {"NF-e normal de produtor", true, "Normal", "1", "1", true, "55", 0, 0.736, 0.245},
        {"NF-e complementar", true, "Complementar", "1", "1", false, "55", 6, 0, 0},
        {"nota em papel", false, "Normal", "1", "1", false, "01", 0, 0, 0},
        {"nota em papel de complemento de ICMS", false, "Normal", "2", "1", false, "01", 6, 0, 0},
        {"nota em papel a consumidor final", false, "Normal", "1", "2", false, "02", 0, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        // Written before the window is built, so the invoice starts under the settings of its
        // case. The percentage is the same in both, so the zero fund of the other cases comes from
        // the producer's mark and not from a missing rate.
        empresa(caso.nfe ? "UTILIZA_NFE = '2', PERCENTUAL_FUNDO_RURAL = 2.3"
                         : "UTILIZA_NFE = '1', PERCENTUAL_FUNDO_RURAL = 2.3");
        auto j = notaValida();
        Driver d(j.get());
        tresLinhas(*j);
        db::ClientDataSet& c = j->nota().cdsnota_fiscal_venda;
        if (c.state() == db::ClientDataSet::State::Browse) {
            c.edit();
        }
        c.fieldByName("VALOR_FRETE").setValue(3.0);
        c.fieldByName("VALOR_DESCONTO").setValue(1.0);
        c.fieldByName("FINALIDADE_EMISSAO_NFE").setValue(QString::fromUtf8(caso.finalidade));
        c.fieldByName("NOTA_COMPLEMENTO_ICMS").setValue(QString::fromUtf8(caso.complementoIcms));
        c.fieldByName("NOTA_VENDA_CONSUMIDOR_FINAL").setValue(QString::fromUtf8(caso.consumidor));
        if (caso.produtor) {
            // The mark is set through the check box and not in the dataset, so the assertion after
            // it confirms that the click reached the field before the save relies on it.
            d.clica(QStringLiteral("cbnota_fiscal_produtor"));
            ASSERT_EQ(c.fieldByName("NOTA_FISCAL_PRODUTOR").asString(), QStringLiteral("2"));
        }
        grava(*j);
        // The messages are dropped unchecked, since this test is about the stored columns and its
        // cases mix NF-e with paper invoices.
        mensagens();
        const QStringList r = linhas(QStringLiteral(
            "SELECT MODELO_DOCUMENTO_FISCAL, SITUACAO_DOCUMENTO_FISCAL, VALOR_PRODUTOR, EMISSAO, EMISSAO_CRIPTOGRAFADO "
            "FROM MOV_NOTA_FISCAL_VENDA"));
        ASSERT_EQ(r.size(), 1);
        // The row arrives as one text with the columns joined by "|", in the order of the SELECT:
        // model, situation, fund, emission date, enciphered date. The size is asserted first
        // because the indexes below depend on it.
        const QStringList f = r.front().split(QLatin1Char('|'));
        ASSERT_EQ(f.size(), 5) << r.front().toStdString();
        EXPECT_EQ(f[0], QString::fromUtf8(caso.modelo));
        EXPECT_EQ(f[1].toInt(), caso.situacao);
        EXPECT_NEAR(f[2].toDouble(), caso.produtorValor, 1e-9);
        EXPECT_FALSE(f[4].isEmpty());
        // Only shows that the stored text is present and is not the plain date; it does not turn
        // it back into a date.
        EXPECT_NE(f[4], f[3]);
        const QStringList l = linhas(QStringLiteral("SELECT VALOR_PRODUTOR_RATEADO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                                                    "ORDER BY SEQ"));
        ASSERT_EQ(l.size(), 3);
        EXPECT_NEAR(l.front().toDouble(), caso.produtorLinha, 1e-9);
        // Destroys the window before the next case deletes the invoices and changes the company's
        // settings, then drains anything it said on the way out.
        j.reset();
        mensagens();
    }
}

}  // namespace gravacao_janela_nota
}  // namespace zx::test
