// The sales invoice window: each kind's caption, screen and tabs, the refused privilege,
// the tabs a stored invoice calls for, and navigation by series.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/win1252.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <optional>

namespace zx::test {
namespace janela_nota {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;

// A stored invoice with what each tab looks at.
void guardaNota(const std::function<void(const std::string&)>& executa, int serie, int numero,
                const std::string& colunas = {}, const std::string& valores = {}) {
    // The two extra strings are pasted straight after the fixed lists, so each must open with a
    // comma and both must name the same number of entries in the same order. Left empty, they give
    // a plain pending invoice of company 1 and customer 1. The status is fixed here, so a test
    // that needs another one updates the row afterwards.
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
              "CLIENTE, NOME_CLIENTE, STATUS" +
              colunas + ") VALUES (1, " + std::to_string(serie) + ", " + std::to_string(numero) +
              ", 'NF', '1', 1, 'CLIENTE SP', 'NFE Pendente'" + valores + ")");
}

// The window's constructor takes no arguments: it learns what to open from global variables. This
// fixture therefore sets those globals through abre and clears them around each test, so that no
// test opens what an earlier one asked for.
class JanelaNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // Globals outlive the test that wrote them. Number zero with an empty model is the neutral
        // start; abre then writes the number, the model and the series itself.
        numero_documento = 0;
        texto_retorno.clear();
        modelo_documento_fiscal.clear();
    }
    void TearDown() override {
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // guardaNota is a free function, so it receives the fixture's executa wrapped in this
    // callable. The lambda holds the fixture's pointer and must not be kept beyond the test.
    std::function<void(const std::string&)> sql() {
        // The connection speaks WIN1252; the texts here are written in UTF-8.
        return [this](const std::string& s) { executa(s); };
    }
    // The three globals must be written before the window is constructed, since it has no other
    // way to learn them. Number 0 opens a new invoice and any other number a stored one, as with
    // abre("NFe", 5) for invoice 5 of series 1.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre(const QString& modelo, int numero = 0, int serie = 1) {
        modelo_documento_fiscal = modelo;
        numero_documento = numero;
        serie_documento = QString::number(serie);
        return std::make_unique<Tfrmmov_nota_fiscal_venda>();
    }
};

// One row of the table below. Only the caption holds accented text and is read as UTF-8; the model
// and screen names are plain ASCII and go through fromLatin1.
struct CasoTipo {
    const char* modelo;
    const char* utiliza_nfe;
    const char* legenda;
    const char* tela;
    bool produtos, servicos, consumidor;
};

// The two NFe rows differ only in UTILIZA_NFE: with '2' the services tab is hidden, with '1' it is
// shown and the status loses its model prefix. The other rows keep '2' and vary the model.
TEST_F(JanelaNotaTest, EachKindOpensWithItsCaptionScreenAndTabs) {
    const CasoTipo casos[] = {
        {"NFe", "2", "Emissão da Nota Fiscal de Venda", "frmmov_nota_fiscal_venda", true, false, true},
        {"NFe", "1", "Emissão da Nota Fiscal de Venda", "frmmov_nota_fiscal_venda", true, true, true},
        {"NFCe", "2", "Emissão da Nota Fiscal de Consumidor Final", "frmmov_nota_fiscal_consumidor", true, false, false},
        {"NFSe", "2", "Emissão da Nota Fiscal de Serviço", "frmmov_nota_fiscal_servico", false, true, true},
    };
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " UTILIZA_NFE " + c.utiliza_nfe);
        // The company row must be written before the window opens. Series 2 and 3 differ from the
        // 1 that abre passes, so the series check further down can tell where the number came
        // from.
        empresa(std::string("UTILIZA_NFE = '") + c.utiliza_nfe + "', SERIE_NF_CONSUMIDOR = 2, SERIE_NOTA_FISCAL_SERVICO = '3'");
        auto j = abre(QString::fromLatin1(c.modelo));
        Driver d(j.get());
        // mensagens() hands over the messages shown since the last call and empties the list, so
        // each check covers only the steps between two calls.
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(j->windowTitle(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(j->declaracao().registro.tela, QString::fromLatin1(c.tela));
        EXPECT_EQ(tela_sistema_atual > 0, true);
        EXPECT_EQ(j->abaVisivel(Aba::Produtos), c.produtos);
        EXPECT_EQ(j->abaVisivel(Aba::Servicos), c.servicos);
        EXPECT_EQ(d.visivel(QStringLiteral("cbnota_venda_consumidor_final")), c.consumidor);
        // A new invoice hides the tabs a stored one may call for.
        for (Aba a : {Aba::Importacao, Aba::Scan, Aba::Autorizacao, Aba::Devolucao}) {
            EXPECT_FALSE(j->abaVisivel(a));
        }
        // The first tab is the products one where the kind has it. NFSe has none, so its window
        // must start on the services tab.
        EXPECT_EQ(j->abas()->currentWidget(), j->pagina(c.produtos ? Aba::Produtos : Aba::Servicos));
        EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
        // Numbered in the kind's series, with the kind's status.
        const QString serie = QString::fromLatin1(c.modelo) == QLatin1String("NFCe")   ? QStringLiteral("2")
                              : QString::fromLatin1(c.modelo) == QLatin1String("NFSe") ? QStringLiteral("3")
                                                                                        : QStringLiteral("1");
        // abre asked for series 1 in all four rows, so the "2" of NFCe and the "3" of NFSe can
        // only come from the company's settings.
        EXPECT_EQ(d.texto(QStringLiteral("edtserie")), serie);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
        // The model is upper-cased and followed by " Pendente": "NFCe" gives "NFCE Pendente". NFe
        // with UTILIZA_NFE '1' is the exception, plain "Pendente". The std::string on one side
        // makes the comparison one of text and not of pointers.
        EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("STATUS").asString(),
                  c.modelo == std::string("NFe") && c.utiliza_nfe == std::string("1") ? QStringLiteral("Pendente")
                                                                                       : QString::fromLatin1(c.modelo).toUpper() + QStringLiteral(" Pendente"));
        // An untouched new invoice must close without a question, which the empty message list
        // after it confirms.
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(JanelaNotaTest, EachScreenNameOpensItsKind) {
    registra_tela_nota_fiscal_venda();
    const std::pair<const char*, const char*> telas[] = {{"frmmov_nota_fiscal_consumidor", "Emissão da Nota Fiscal de Consumidor Final"},
                                                         {"frmmov_nota_fiscal_servico", "Emissão da Nota Fiscal de Serviço"},
                                                         {"frmmov_nota_fiscal_venda", "Emissão da Nota Fiscal de Venda"}};
    for (const auto& [tela, legenda] : telas) {
        SCOPED_TRACE(tela);
        // With the model emptied before each pass, the kind can only follow from the screen name
        // and not from what the previous window left behind.
        modelo_documento_fiscal.clear();
        auto j = criaTela(QString::fromLatin1(tela));
        ASSERT_NE(j, nullptr);
        // All three names lead to the same window class and object name; the caption is what tells
        // the kinds apart.
        EXPECT_EQ(j->objectName(), QStringLiteral("frmmov_nota_fiscal_venda"));
        EXPECT_EQ(j->windowTitle(), QString::fromUtf8(legenda));
    }
}

TEST_F(JanelaNotaTest, ARefusedPrivilegeClosesTheWindowWithoutOpeningAnInvoice) {
    // Invoice 5 really exists, so the empty dataset checked at the end means the refusal came
    // before the loading, not that the number was missing.
    guardaNota(sql(), 1, 5);
    direitos(QStringLiteral("frmmov_nota_fiscal_venda"), false, false, false);
    auto j = abre(QStringLiteral("NFe"), 5);
    Driver d(j.get());
    // Pending events run first, so that a close the window has queued takes effect before its
    // visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->nota().cdsnota_fiscal_venda.recordCount(), 0);
}

// Three invoices of one series are walked through in a single window. Each calls for a different
// set of tabs, so a tab left over from the previous invoice would show up as a failure.
TEST_F(JanelaNotaTest, AStoredInvoiceShowsTheTabsItsStatusNatureAndReferencesCallFor) {
    empresa("UTILIZA_NFE = '2'");
    // The file name is the 44-digit access key followed by "-nfe.xml". The access key box is
    // expected to show the digits alone.
    guardaNota(sql(), 1, 1, ", IDENTIFICACAO_ARQUIVO_XML_NFE, NATUREZA_OPERACAO_01",
               ", '35201200000000000000550010000000011000000010-nfe.xml', '5102'");
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE NUMERO = 1");
    guardaNota(sql(), 1, 2, ", NATUREZA_OPERACAO_01, FORMA_EMISSAO_NFE, PROTOCOLO_CANCELAMENTO_NFE, MOTIVO_CANCELAMENTO",
               ", '3102', 'Contingência SCAN', '135200000000001', 'ERRO DE DIGITACAO'");
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Cancelada' WHERE NUMERO = 2");
    // A return of invoice 1, its key referenced in groups of four as the edit mask stores it.
    guardaNota(sql(), 1, 3, ", FINALIDADE_EMISSAO_NFE, TIPO_DEVOLUCAO, DEVOLUCAO_RECEBIDA",
               ", 'Devolução', 'Total', '2'");
    // Without its spaces this is the key at the start of invoice 1's file name, and the return tab
    // is expected to show number 1 for it.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML) "
            "VALUES (1, 1, 3, 1, '3520 1200 0000 0000 0000 5500 1000 0000 0110 0000 0010')");
    auto j = abre(QStringLiteral("NFe"), 1);
    Driver d(j.get());
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(j->abaVisivel(Aba::Autorizacao));
    EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Aba::Produtos));
    EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso")), QStringLiteral("35201200000000000000550010000000011000000010"));
    // isHidden() reads the control's own flag. isVisible() would be false here in any case,
    // because the authorisation tab is not the current one.
    EXPECT_TRUE(d.achaControle(QStringLiteral("edtmotivo_cancelamento"))->isHidden());
    EXPECT_FALSE(j->abaVisivel(Aba::Importacao));
    EXPECT_FALSE(j->abaVisivel(Aba::Scan));
    EXPECT_FALSE(j->abaVisivel(Aba::Devolucao));
    EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lblstatus"))->text(), QStringLiteral("NFE Autorizada"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));

    j->btnProximoClick();
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    EXPECT_TRUE(j->abaVisivel(Aba::Autorizacao));
    EXPECT_FALSE(d.achaControle(QStringLiteral("edtmotivo_cancelamento"))->isHidden());
    // Unlike invoice 1, this one has nature 3102 in place of 5102 and the SCAN emission form; the
    // import and SCAN tabs, hidden a moment ago, must now appear.
    EXPECT_TRUE(j->abaVisivel(Aba::Importacao));
    EXPECT_TRUE(j->abaVisivel(Aba::Scan));

    j->btnProximoClick();
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    // Invoice 3 is still pending, so the authorisation tab that the two before it showed has to be
    // hidden again.
    EXPECT_FALSE(j->abaVisivel(Aba::Autorizacao));
    ASSERT_TRUE(j->abaVisivel(Aba::Devolucao));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_devolucao")), QStringLiteral("1"));
    // The column holds the code '2', and the box shows its wording.
    EXPECT_EQ(d.texto(QStringLiteral("edtdevolucao_recebida")), QStringLiteral("Sim"));
    // Past the last one nothing moves; before the first neither.
    j->btnProximoClick();
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    j->btnAnteriorClick();
    j->btnAnteriorClick();
    j->btnAnteriorClick();
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    j->reject();
    EXPECT_EQ(mensagens(), QStringList());
}


TEST_F(JanelaNotaTest, ATypedFreeNumberBelowTheNextStaysAndAnyOtherIsNumberedAtTheSave) {
    empresa("UTILIZA_NFE = '2'");
    // Numbers 1 and 5 leave a gap from 2 to 4. The proposal is the highest number plus one, 6, and
    // not the first free one.
    guardaNota(sql(), 1, 1);
    guardaNota(sql(), 1, 5);
    auto j = abre(QStringLiteral("NFe"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));
    const struct {
        const char* digitado;
        int estado;
        const char* mostrado;
    } casos[] = {{"3", 2, "3"}, {"9", 1, "6"}, {"0", 1, "6"}, {"5", 0, "5"}, {"6", 1, "6"}};
    // The rows run in the same window, one after the other. 3 is free and below 6, so it stays
    // (state 2); 9 and 0 fall back to 6 (state 1); 5 is stored, so that invoice opens (state 0); 6
    // is the next number itself and leads from the stored invoice back to a new one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        d.digita(QStringLiteral("edtnumero"), QString::fromLatin1(c.digitado));
        // The typed number is judged when the focus leaves its field, so nothing can be checked
        // before this step.
        d.foca(QStringLiteral("edtcliente"));
        EXPECT_EQ(j->estado_registro_nota(), c.estado);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString::fromLatin1(c.mostrado));
        // The box and the dataset are compared separately, since a corrected number must reach the
        // record as well as the screen.
        EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("NUMERO").asInteger(), QString::fromLatin1(c.mostrado).toInt());
    }
    EXPECT_EQ(mensagens(), QStringList());
    j->reject();
}

TEST_F(JanelaNotaTest, EnterJumpsToTheFieldsTheLayoutNames) {
    const struct {
        const char* convenio;
        const char* de;
        const char* para;
        Aba aba;
        std::optional<Aba> mostrada = {};  // a tab shown first, as its nature or emission form would
    } casos[] = {
        {"1", "edtredespacho", "edtmodelo_nota_referenciada", Aba::Referenciada},
        {"1", "edtplano_contas", "edtpeso_bruto", Aba::Financeiro},
        {"2", "edtplano_contas", "edtconvenio", Aba::Financeiro},
        {"2", "edtconvenio", "edtpeso_bruto", Aba::Financeiro},
        {"1", "edtvalor_despesa", "btngravar", Aba::Produtos},
        {"1", "edtie_local_entrega_cliente", "edtdata_entrada_nfe_scan", Aba::Scan, Aba::Scan},
        {"1", "edttotal_importacao_real", "dbnota_venda_produto", Aba::Produtos, Aba::Importacao},
    };
    // A customer the save's checks take: entering the product grid saves the header first.
    clienteCompleto();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " convênio " + c.convenio);
        // USA_CONVENIO_NFE decides whether the agreement field is a stop: from edtplano_contas,
        // Enter goes on to edtpeso_bruto with '1' and to edtconvenio with '2'.
        empresa(std::string("UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL, USA_CONVENIO_NFE = '") + c.convenio + "'");
        auto j = notaNova();
        Driver d(j.get());
        if (c.mostrada) {
            // A control on a hidden tab cannot take the focus, so the tab has to be shown before
            // focaCampo.
            j->mostraAba(*c.mostrada, true);
        }
        j->focaCampo(QString::fromLatin1(c.de));
        // The focus change has to settle before the key is sent, or Enter could reach another
        // control.
        QCoreApplication::processEvents();
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.para));
        EXPECT_EQ(j->abas()->currentWidget(), j->pagina(c.aba));
        j->reject();
        // The messages of this row are dropped, so they do not pile up for the next one.
        mensagens();
    }
    // In a memo the first Enter breaks the line and the second goes to the financial tab.
    auto j = abre(QStringLiteral("NFe"));
    Driver d(j.get());
    j->focaCampo(QStringLiteral("mmobservacao_extra"));
    QCoreApplication::processEvents();
    d.tecla(Qt::Key_A);
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("mmobservacao_extra"));
    d.tecla(Qt::Key_Return);
    // The stored text is "a" alone: the line break made by the first Enter does not stay in the
    // field.
    EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("OBSERVACAO_EXTRA").asString(), QStringLiteral("a"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtinstrucao_cobranca"));
    EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Aba::Financeiro));
    // The typed text leaves the invoice changed, so the answer to the question on closing has to
    // be queued before reject().
    messages().answers = {true};
    j->reject();
}

TEST_F(JanelaNotaTest, TheWindowsKeysOpenTheirScreensAndStepThroughTheSeries) {
    empresa("UTILIZA_NFE = '2'");
    // Opening the middle one of three leaves room to step both ways: 2 to 3, back to 2, then to 1.
    for (int numero : {1, 2, 3}) {
        guardaNota(sql(), 1, numero);
    }
    auto j = abre(QStringLiteral("NFe"), 2);
    Driver d(j.get());
    const QString numero = QStringLiteral("edtnumero");
    // On the number F7 and F8 step back and on; F4 opens the invoice chosen in its lookup.
    const struct {
        int tecla;
        const char* esperado;
    } passos[] = {{Qt::Key_F8, "3"}, {Qt::Key_F7, "2"}, {Qt::Key_F7, "1"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.esperado);
        d.foca(numero);
        d.tecla(p.tecla);
        EXPECT_EQ(d.texto(numero), QString::fromLatin1(p.esperado));
    }
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_nota_fiscal_venda"), 3);
        d.foca(numero);
        comJanelas([&] { d.tecla(Qt::Key_F4); });
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("1"));
        EXPECT_EQ(d.texto(numero), QStringLiteral("3"));
    }
    // Anywhere: F2 the product lookup, Ctrl+H the history of the invoice shown.
    const struct {
        int tecla;
        Qt::KeyboardModifiers mods;
        const char* tela;
    } telas[] = {{Qt::Key_F2, Qt::NoModifier, "frmcons_produto_individual"},
                 {Qt::Key_H, Qt::ControlModifier, "frmcons_historico_sistema"}};
    for (const auto& t : telas) {
        SCOPED_TRACE(t.tela);
        TelaSubstituta tela(QString::fromLatin1(t.tela));
        // The filter is a global too; emptied here, what it holds after the loop was written by
        // the last key, Ctrl+H.
        filtro_relatorio.clear();
        j->focaCampo(QStringLiteral("edtpeso_bruto"));
        comJanelas([&] { d.tecla(t.tecla, t.mods); });
        EXPECT_EQ(tela.aberturas, 1);
        EXPECT_EQ(tela.titulo_durante.isEmpty(), false);
    }
    // The filter names invoice 3 because the F4 lookup above left that one on show.
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[NUMERO] = [3]"))) << filtro_relatorio.toStdString();
    // The other screens change the current title while they are open, so it must be back to this
    // window's own once they have closed.
    EXPECT_EQ(j->windowTitle(), titulo_tela_atual);
    j->reject();
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(JanelaNotaTest, ANewInvoiceTakesTheCompanyDefaultsItsRegistrationsHold) {
    executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, 'BOLETO')");
    executa("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'VENDAS')");
    sql()("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
          "VALUES (1, '1.01', 'VENDAS A PRAZO', 'Analítico', 'Receita')");
    // This account is registered like the other one, so when it is left out the reason is its
    // 'Despesa' type and not a missing code.
    sql()("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
          "VALUES (1, '2.01', 'ALUGUEL', 'Analítico', 'Despesa')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, CNPJ_CPF, ESTADO) VALUES (9, '1', '1', '1', 'TRANSPORTES RAPIDOS', "
            "'11.222.333/0001-81', 'SP')");
    const struct {
        const char* empresa;
        const char* esperado;  // CENTRO_CUSTO|INSTRUCAO_COBRANCA|PLANO_CONTAS|TRANSPORTADORA|NOME_TRANSPORTADORA|VENDEDOR
        const char* descricoes;  // the boxes of the cost centre, collection instruction and account
    } casos[] = {
        {"CENTRO_CUSTO_NFE = 2, INSTRUCAO_COBRANCA_NFE = 4, PLANO_CONTAS_NFE = '1.01', TRANSPORTADORA_PADRAO_NFE = 9, "
         "VENDEDOR_PADRAO_NFE = 1",
         "2|4|1.01|9|TRANSPORTES RAPIDOS|1", "VENDAS|BOLETO|VENDAS A PRAZO"},
        // An expense account, codes nobody registered and no carrier leave the fields empty.
        {"CENTRO_CUSTO_NFE = 7, INSTRUCAO_COBRANCA_NFE = 99, PLANO_CONTAS_NFE = '2.01', TRANSPORTADORA_PADRAO_NFE = 0, "
         "VENDEDOR_PADRAO_NFE = 77",
         "|||||", "||"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        empresa(std::string("UTILIZA_NFE = '2', ") + c.empresa);
        auto j = abre(QStringLiteral("NFe"));
        Driver d(j.get());
        // The reference points into the window's own dataset and is valid only while j lives.
        db::ClientDataSet& n = j->nota().cdsnota_fiscal_venda;
        QStringList v;
        for (const char* col : {"CENTRO_CUSTO", "INSTRUCAO_COBRANCA", "PLANO_CONTAS", "TRANSPORTADORA", "NOME_TRANSPORTADORA",
                                "VENDEDOR"}) {
            v << n.fieldByName(col).asString();
        }
        // Six columns make five bars, so a row with no default accepted reads "|||||"; one stray
        // value would show its place.
        EXPECT_EQ(v.join(QLatin1Char('|')), QString::fromLatin1(c.esperado));
        // Each default comes with its description, as a looked-up code does.
        QStringList descricoes;
        for (const char* nome : {"edtdescricao_centro_custo", "edtdescricao_instrucao_cobranca", "edtdescricao_plano_contas"}) {
            descricoes << qobject_cast<QLineEdit*>(j->campo(QString::fromLatin1(nome)))->text();
        }
        EXPECT_EQ(descricoes.join(QLatin1Char('|')), QString::fromUtf8(c.descricoes));
        // The company's modality and payment indicator are registered in every installation.
        EXPECT_EQ(n.fieldByName("MODALIDADE_FRETE").asString(), QStringLiteral("9"));
        EXPECT_EQ(n.fieldByName("INDICADOR_FORMA_PAGAMENTO").asString(), QStringLiteral("0"));
        EXPECT_EQ(mensagens(), QStringList());
        j->reject();
    }
}

}  // namespace janela_nota
}  // namespace zx::test
