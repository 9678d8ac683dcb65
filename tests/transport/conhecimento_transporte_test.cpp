// The CT-e issuance window: a new CT-e's defaults, numbering per company and series, previous and
// next, "Alterar" with its refusals and the row lock, the checks of "Gravar" in their order, the
// one-transaction save with its audit row, the generation question, the tabs that follow the
// record, and the value lines with their total and ICMS.

#include "app/udm.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "forms/estado_consulta.h"
#include "forms/trava_registro.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_conhecimento_transporte;

const QString kPerguntaGeracao =
    QStringLiteral("Desejas Gerar o Arquivo XML do Conhecimento de Transporte ?");
const QString kPerguntaSemValores = QStringLiteral(
    "Não foram informados os componentes do valor da prestação de serviço. Deseja continuar assim "
    "mesmo?");

class ConhecimentoTransporteTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES "
            "(501, 'MÓVEIS SÃO JOSÉ LTDA', 'Simples Nacional')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES "
            "(502, 'LOJA DE CAMPINAS LTDA', 'Lucro Real ou Presumido')");
        executa(
            "UPDATE CAD_NATUREZA_OPERACAO SET INCIDE_ICMS = '2', TRIBUTO_ICMS = '000', "
            "DESCRICAO_NOTA_FISCAL = 'PREST. SERV. TRANSPORTE' WHERE EMPRESA = 1 AND CADASTRO = "
            "'5.353.01'");
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
            "DESCRICAO_NOTA_FISCAL, INCIDE_ICMS, "
            "TRIBUTO_ICMS) VALUES (1, '5.932.01', 'TRANSPORTE ISENTO', 'TRANSPORTE ISENTO', '1', "
            "'041')");
        executa(
            "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS) "
            "VALUES ('SP', 'SAO PAULO', 12) MATCHING (ESTADO)");
        executa(
            "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS) "
            "VALUES ('MG', 'MINAS GERAIS', 7) MATCHING (ESTADO)");
        empresa(
            "ESTADO = 'SP', SERIE_CTE = 1, FORMA_PAGAMENTO_CTE = 'A Pagar', PRODUTO_PADRAO_CTE = "
            "'MÓVEIS', "
            "SERIE_NOTA_FISCAL_VENDA = 2, TOMADOR_CTE = NULL, REMETENTE_PADRAO_CTE = 501");
        numero_documento = 0;
        serie_documento.clear();
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        serie_documento.clear();
        GeraCteTest::TearDown();
    }

    static std::unique_ptr<Tfrmmov_conhecimento_transporte> abre() {
        auto j = std::make_unique<Tfrmmov_conhecimento_transporte>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    // A header that passes every check of "Gravar" (the parties by code: their loading comes
    // later).
    static void cabecalhoValido(Tfrmmov_conhecimento_transporte& j, Driver& d) {
        d.digita(QStringLiteral("edtremetente"), QStringLiteral("501"));
        d.digita(QStringLiteral("edtdestinatario"), QStringLiteral("502"));
        d.digita(QStringLiteral("edtprevisao_entrega"), QStringLiteral("20/12/2026"));
        d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
        d.foca(QStringLiteral("edtproduto_predominante"));
        db::ClientDataSet& c = j.cabecalho();
        c.fieldByName("UNIDADE_NOTA_FISCAL").setValue("KG");
        c.fieldByName("TIPO_TOMADOR").setValue("Remetente");
    }
    static QString coluna(Tfrmmov_conhecimento_transporte& j, const char* nome) {
        const db::Field& f = j.cabecalho().fieldByName(nome);
        return f.isNull() ? QString() : f.asString();
    }
    // F10 on "Gravar" (the button keeps the focus), the questions answered in turn.
    static void grava(Driver& d, std::deque<bool> respostas) {
        messages().answers = std::move(respostas);
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    // A value line typed into the grid: the type's code, Enter, the value, Enter.
    static void linhaValor(Tfrmmov_conhecimento_transporte& j, const QString& tipo,
                           const QString& valor) {
        QTableView* t = j.tabela(1);
        j.abas()->setCurrentWidget(j.findChild<QWidget*>(QStringLiteral("tsvalores")));
        if (!t->hasFocus()) {
            t->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        const auto celula = [](const QString& texto) {
            for (const QChar c : texto) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        db::ClientDataSet& l = j.registro().detalhe(1);
        const int antes = l.recordCount();
        celula(tipo);
        celula(valor);
        for (int n = 0; n < 10 && l.recordCount() == antes; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCoreApplication::processEvents();
    }
    // A stored CT-e with its parties' codes, committed (another attachment sees it).
    void gravaCte(int numero, ColunasCte sobre = {}, const std::vector<std::string>& chaves = {}) {
        sobre.emplace_back("REMETENTE", 501);
        sobre.emplace_back("DESTINATARIO", 502);
        grava_cte(numero, sobre, chaves);
        if (banco().inTransaction()) {
            banco().defaultTransaction().commit();
        }
    }
    QStringList cabecalhos() {
        return linhas(
            QStringLiteral("SELECT SERIE, NUMERO, STATUS, REMETENTE, DESTINATARIO FROM "
                           "MOV_CONHECIMENTO_TRANSPORTE ORDER BY SERIE, NUMERO"));
    }
};

// A new CT-e takes the company's CT-e settings and the fixed defaults; the company's empty taker
// setting ("Outros") becomes the window's "Outro", whose tab shows.
TEST_F(ConhecimentoTransporteTest, ANewCteTakesTheCompanysSettingsAndTheFixedDefaults) {
    auto j = abre();
    Driver d(j.get());
    const struct {
        const char* coluna;
        QString esperado;
    } casos[] = {
        {"EMPRESA", QStringLiteral("1")},
        {"SERIE", QStringLiteral("1")},
        {"NUMERO", QStringLiteral("1")},
        {"STATUS", QStringLiteral("CTE Pendente")},
        {"TIPO_CTE", QStringLiteral("CT-e Normal")},
        {"FORMA_EMISSAO_CTE", QStringLiteral("Normal")},
        {"FORMA_PAGAMENTO", QStringLiteral("A Pagar")},
        {"MODALIDADE_CTE", QStringLiteral("Rodoviário")},
        {"TIPO_SERVICO_CTE", QStringLiteral("Normal")},
        {"TIPO_RETIRADA_MERCADORIA", QStringLiteral("Não")},
        {"TIPO_NOTA_FISCAL", QStringLiteral("NFe")},
        {"PRODUTO_PREDOMINANTE", QStringLiteral("MÓVEIS")},
        {"SERIE_NOTA", QStringLiteral("2")},
        {"TIPO_TOMADOR", QStringLiteral("Outro")},
        {"REMETENTE", QStringLiteral("501")},
        {"NOME_REMETENTE", QStringLiteral("MÓVEIS SÃO JOSÉ LTDA")},
        {"MODELO_NF_REFERENCIADA", QStringLiteral("55")},
        {"CONSUMIDOR_FINAL", QStringLiteral("1")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(coluna(*j, c.coluna), c.esperado);
    }
    const int codigo = j->cabecalho().fieldByName("CODIGO_NUMERICO").asInteger();
    EXPECT_GE(codigo, 1);
    EXPECT_LE(codigo, 99999999);
    EXPECT_EQ(j->cabecalho().fieldByName("EMISSAO").asDate(), QDate::currentDate());
    EXPECT_EQ(j->cabecalho().fieldByName("DATA_DECLARACAO_ANULACAO").asDate(),
              QDate::currentDate());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(coluna(*j, "HORA")).hasMatch());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtremetente"));
    // Entering "Prev. Entrega" while it holds no date proposes today.
    EXPECT_TRUE(j->cabecalho().fieldByName("PREVISAO_ENTREGA").isNull());
    d.foca(QStringLiteral("edtprevisao_entrega"));
    EXPECT_EQ(j->cabecalho().fieldByName("PREVISAO_ENTREGA").asDate(), QDate::currentDate());
    d.foca(QStringLiteral("edtremetente"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    const auto visivel = [&j](const char* aba) {
        return j->abas()->isTabVisible(
            j->abas()->indexOf(j->findChild<QWidget*>(QString::fromLatin1(aba))));
    };
    EXPECT_TRUE(visivel("tstomador"));

    // Another series: its own numbering, and the company's taker as it is.
    gravaCte(1, {}, {});
    gravaCte(2, {}, {});
    empresa("SERIE_CTE = 3, TOMADOR_CTE = 'Destinatário'");
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(coluna(*j, "SERIE"), QStringLiteral("3"));
    EXPECT_EQ(coluna(*j, "NUMERO"), QStringLiteral("1"));
    EXPECT_EQ(coluna(*j, "TIPO_TOMADOR"), QStringLiteral("Destinatário"));
    EXPECT_FALSE(visivel("tstomador"));
    empresa("SERIE_CTE = 1");
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(coluna(*j, "NUMERO"), QStringLiteral("3"));
    EXPECT_EQ(mensagens(), QStringList());
}

// A typed free number below the next is kept; one above is replaced by the next at the save.
// F7 and F8 in "Número" walk the stored CT-e of the series.
TEST_F(ConhecimentoTransporteTest, TypedNumbersPreviousAndNext) {
    for (int n : {1, 2, 5}) {
        gravaCte(n, {}, {});
    }
    executa(
        "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS) VALUES (1, 2, 3, "
        "'CTE Pendente')");
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("6"));

    struct Caso {
        QString digitado;
        bool grade;       // a value line typed before the save
        QString gravado;  // the number it is stored under
    };
    const Caso casos[] = {{QStringLiteral("4"), false, QStringLiteral("4")},
                          {QStringLiteral("9"), false, QStringLiteral("6")},
                          // shown as the next (7), fixed for its lines by entering the grid, and
                          // stored meanwhile by another workstation
                          {QStringLiteral("9"), true, QStringLiteral("8")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString() + (c.grade ? " grade" : ""));
        d.digita(QStringLiteral("edtnumero"), c.digitado);
        d.foca(QStringLiteral("edtremetente"));
        cabecalhoValido(*j, d);
        if (c.grade) {
            linhaValor(*j, QStringLiteral("2"), QStringLiteral("10,00"));
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
            // The number shown as the next is taken again when the CT-e is written, its lines
            // following: nothing refused.
            executa(
                "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS) VALUES "
                "(1, 1, 7, 'CTE Pendente')");
            grava(d, {false});
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + kPerguntaGeracao});
            EXPECT_EQ(linhas(QStringLiteral(
                          "SELECT NUMERO FROM MOV_IT_CONHECIMENTO_VALOR WHERE NUMERO > 5")),
                      QStringList{c.gravado});
            EXPECT_EQ(numero_documento, c.gravado.toInt());
        } else {
            grava(d, {true, false});
            EXPECT_EQ(mensagens(),
                      (QStringList{QStringLiteral("Confirmação: ") + kPerguntaSemValores,
                                   QStringLiteral("Confirmação: ") + kPerguntaGeracao}));
        }
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_CONHECIMENTO_TRANSPORTE WHERE "
                                        "SERIE = 1 AND NUMERO = ") +
                         c.gravado),
                  QStringList{QStringLiteral("CTE Pendente")});
    }
    // One audit row for each header stored.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE "
                                             "NOME_TABELA = 'MOV_CONHECIMENTO_TRANSPORTE'")),
              QStringList{QStringLiteral("3")});

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtremetente"));
    EXPECT_EQ(coluna(*j, "NUMERO"), QStringLiteral("2"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    const struct {
        int tecla;
        QString numero;
    } passos[] = {{Qt::Key_F7, QStringLiteral("1")}, {Qt::Key_F7, QStringLiteral("1")},
                  {Qt::Key_F8, QStringLiteral("2")}, {Qt::Key_F8, QStringLiteral("4")},
                  {Qt::Key_F8, QStringLiteral("5")}, {Qt::Key_F8, QStringLiteral("6")},
                  {Qt::Key_F8, QStringLiteral("7")}, {Qt::Key_F8, QStringLiteral("8")},
                  {Qt::Key_F8, QStringLiteral("8")}};
    d.foca(QStringLiteral("edtnumero"));
    for (const auto& p : passos) {
        d.tecla(p.tecla);
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), p.numero);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// A new CT-e whose number entering a grid fixed, saved after another workstation stored that
// number and while a third is generating that CT-e: written under the next number with its lines,
// the other's CT-e neither locked nor touched.
TEST_F(ConhecimentoTransporteTest, ANewCteWhoseFixedNumberAnotherWorkstationTookIsSavedUnderTheNext) {
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    linhaValor(*j, QStringLiteral("2"), QStringLiteral("10,00"));
    ASSERT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    gravaCte(1, {}, {});
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction geracao(outra);
    geracao.start();
    db::Statement gerada(outra,
                         "UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = 'CTE Gerada' WHERE EMPRESA = 1 "
                         "AND SERIE = 1 AND NUMERO = 1",
                         &geracao);
    gerada.execute();
    gerada.close();

    EXPECT_NO_THROW(grava(d, {false}));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + kPerguntaGeracao});
    EXPECT_EQ(numero_documento, 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_CONHECIMENTO_VALOR WHERE VALOR = 10")),
              QStringList{QStringLiteral("2")});
    EXPECT_NO_THROW(geracao.commit());
    EXPECT_EQ(cabecalhos(), (QStringList{QStringLiteral("1|1|CTE Gerada|501|502"),
                                         QStringLiteral("1|2|CTE Pendente|501|502")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE "
                                             "NOME_TABELA = 'MOV_CONHECIMENTO_TRANSPORTE'")),
              QStringList{QStringLiteral("1")});
}

// The access key's numeric code as stored: never the number the CT-e is stored under (which
// another workstation may have moved on meanwhile) nor a code the authority forbids; a code
// that is allowed stays as drawn.
TEST_F(ConhecimentoTransporteTest, TheStoredNumericCodeIsNeverTheCtesNumberNorAForbiddenCode) {
    const struct {
        int codigo;
        bool outroAntes;  // CT-e 1 stored meanwhile: this one is saved as 2
        bool mantido;
    } casos[] = {
        {1, false, false}, {2, true, false}, {11111111, false, false}, {12345678, false, false}, {4711, true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        executa("DELETE FROM MOV_CONHECIMENTO_TRANSPORTE");
        auto j = abre();
        Driver d(j.get());
        ASSERT_EQ(coluna(*j, "NUMERO"), QStringLiteral("1"));
        EXPECT_TRUE(fiscal::CodigoNumericoPermitido(j->cabecalho().fieldByName("CODIGO_NUMERICO").asInteger(), 1));
        cabecalhoValido(*j, d);
        j->cabecalho().fieldByName("CODIGO_NUMERICO").setValue(caso.codigo);  // as if the draw had given it
        if (caso.outroAntes) {
            executa("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS) VALUES (1, 1, 1, "
                    "'CTE Pendente')");
        }
        grava(d, {true, false});
        EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: ") + kPerguntaSemValores,
                                            QStringLiteral("Confirmação: ") + kPerguntaGeracao}));
        const int numero = caso.outroAntes ? 2 : 1;
        const QStringList r = linhas(
            QStringLiteral("SELECT CODIGO_NUMERICO FROM MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = ") +
            QString::number(numero));
        ASSERT_EQ(r.size(), 1);
        const int guardado = r.front().toInt();
        EXPECT_TRUE(fiscal::CodigoNumericoPermitido(guardado, numero)) << guardado;
        EXPECT_EQ(guardado == caso.codigo, caso.mantido) << guardado;
    }
}

// The checks of "Gravar" in their order, each with its message and the focus on its field.
TEST_F(ConhecimentoTransporteTest, GravarChecksEachFieldInOrderWithItsMessageAndFocus) {
    const QString nao =
        QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    struct Caso {
        const char* nome;
        std::function<void(db::ClientDataSet&)> estraga;
        QString mensagem;
        QString foco;
    };
    const Caso casos[] = {
        {"remetente", [](db::ClientDataSet& c) { c.fieldByName("REMETENTE").clear(); },
         QStringLiteral("Atenção Exclusão: Remetente") + nao, QStringLiteral("edtremetente")},
        {"emissão", [](db::ClientDataSet& c) { c.fieldByName("EMISSAO").clear(); },
         QStringLiteral("Atenção: Data da Emissão não Informado ou Inválido. Verifique..."),
         QStringLiteral("edtemissao")},
        {"destinatário", [](db::ClientDataSet& c) { c.fieldByName("DESTINATARIO").clear(); },
         QStringLiteral("Atenção Exclusão: Destinatário") + nao, QStringLiteral("edtdestinatario")},
        {"produto", [](db::ClientDataSet& c) { c.fieldByName("PRODUTO_PREDOMINANTE").clear(); },
         QStringLiteral("Atenção Exclusão: Produto Predominante") + nao,
         QStringLiteral("edtproduto_predominante")},
        {"previsão", [](db::ClientDataSet& c) { c.fieldByName("PREVISAO_ENTREGA").clear(); },
         QStringLiteral(
             "Atenção: Data da Previsão de Entrega não Informado ou Inválido. Verifique..."),
         QStringLiteral("edtprevisao_entrega")},
        {"natureza", [](db::ClientDataSet& c) { c.fieldByName("NATUREZA_OPERACAO").clear(); },
         QStringLiteral("Atenção Exclusão: Natureza Operação") + nao,
         QStringLiteral("edtnatureza_operacao")},
        {"tributo", [](db::ClientDataSet& c) { c.fieldByName("TRIBUTO_ICMS").clear(); },
         QStringLiteral("Atenção Exclusão: Tributo do Icms") + nao,
         QStringLiteral("edttributo_icms")},
        {"tomador outro",
         [](db::ClientDataSet& c) { c.fieldByName("TIPO_TOMADOR").setValue("Outros"); },
         QStringLiteral("Atenção Exclusão: Tomador") + nao, QStringLiteral("edttomador")},
        {"complemento",
         [](db::ClientDataSet& c) {
             c.fieldByName("TIPO_CTE").setValue("CT-e de Complemento de Valores");
         },
         QStringLiteral("Atenção Exclusão: Chave de Acesso do CT-e Original") + nao,
         QStringLiteral("edtchave_acesso_cte_original")},
        {"unidade", [](db::ClientDataSet& c) { c.fieldByName("UNIDADE_NOTA_FISCAL").clear(); },
         QStringLiteral("Atenção Exclusão: Unidade NF") + nao,
         QStringLiteral("cbunidade_nota_fiscal")},
        {"quantidade negativa",
         [](db::ClientDataSet& c) { c.fieldByName("QUANTIDADE_NOTA_FISCAL").setValue(-1.0); },
         QString(), QStringLiteral("edtquantidade_nota_fiscal")},
        {"total negativo",
         [](db::ClientDataSet& c) { c.fieldByName("TOTAL_NOTA_FISCAL").setValue(-1.0); }, QString(),
         QStringLiteral("edttotal_nota_fiscal")},
        // Two faults: the earlier check speaks.
        {"remetente antes da natureza",
         [](db::ClientDataSet& c) {
             c.fieldByName("NATUREZA_OPERACAO").clear();
             c.fieldByName("REMETENTE").clear();
         },
         QStringLiteral("Atenção Exclusão: Remetente") + nao, QStringLiteral("edtremetente")},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        cabecalhoValido(*j, d);
        c.estraga(j->cabecalho());
        mensagens();
        // The button's own checks run only with its focus, after the question about the values.
        grava(d, {true});
        QStringList esperadas;
        const bool doBotao = std::string(c.nome) == "unidade" ||
                             std::string(c.nome).find("negativ") != std::string::npos;
        if (doBotao) {
            esperadas << QStringLiteral("Confirmação: ") + kPerguntaSemValores;
        }
        if (!c.mensagem.isEmpty()) {
            esperadas << c.mensagem;
        }
        EXPECT_EQ(mensagens(), esperadas);
        EXPECT_EQ(d.focado(), c.foco);
        EXPECT_EQ(cabecalhos(), QStringList());
    }
    // Answered "Não", the question about the values stops the save.
    d.clica(QStringLiteral("btnlimpar"));
    cabecalhoValido(*j, d);
    grava(d, {false});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + kPerguntaSemValores});
    EXPECT_EQ(cabecalhos(), QStringList());
    // Without the button's focus (a grid entered) only the header's checks run: no question.
    j->cabecalho().fieldByName("UNIDADE_NOTA_FISCAL").clear();
    d.foca(QStringLiteral("edtplaca"));
    j->btngravarClick();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(cabecalhos(), QStringList());
}

// "Alterar": an authorised or cancelled CT-e is refused with its status; another attachment's
// lock refuses it with the database's message; a status outside the CT-e words stops the save.
TEST_F(ConhecimentoTransporteTest, AlterarRefusesAuthorisedCancelledAndLockedCte) {
    gravaCte(1, {{"STATUS", "CTE Autorizada"}}, {});
    gravaCte(2, {{"STATUS", "CTE Cancelada"}}, {});
    gravaCte(3, {}, {});
    gravaCte(4, {{"STATUS", "CTE Inutilizada"}}, {});
    auto j = abre();
    Driver d(j.get());
    for (const char* status : {"CTE Autorizada", "CTE Cancelada"}) {
        SCOPED_TRACE(status);
        d.digita(QStringLiteral("edtnumero"),
                 QString::number(std::string(status) == "CTE Autorizada" ? 1 : 2));
        d.foca(QStringLiteral("edtremetente"));
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: O Conhecimento de Transporte se encontra ") +
                              QString::fromUtf8(status) +
                              QStringLiteral(". Impossível Alterar o Registro")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    }

    // A voided CT-e opens, but its save stops at the status check.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtremetente"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList());
    grava(d, {});
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Conhecimento de Transporte com Status \"CTE Inutilizada\". Impossível "
                  "Alterar o Registro.")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));

    // Another attachment holds CT-e 3: "Alterar" gets the database's message, nothing pending.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtremetente"));
    db::Connection outra(banco().params());
    outra.connect();
    forms::TravaRegistro trava(outra);
    trava.trava("MOV_CONHECIMENTO_TRANSPORTE",
                {{"EMPRESA", db::Value(1)}, {"SERIE", db::Value(1)}, {"NUMERO", db::Value(3)}});
    // (the window's error handler shows it; here it reaches the test)
    EXPECT_THROW(d.clica(QStringLiteral("btnalterar")), db::Error);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(j->cabecalho().changeCount(), 0);
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    trava.libera();

    // Free again: opened for change, locked, saved unchanged; the generation is still offered.
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtremetente"));
    grava(d, {false});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + kPerguntaGeracao});
}

// Saved and answered "Sim", the CT-e is generated and waits as "CTE Gerada" in its batch; saved
// again, the question says the file exists. A save the database refuses asks nothing.
TEST_F(ConhecimentoTransporteTest, TheSaveOffersTheGenerationAndARefusedSaveDoesNot) {
    gravaCte(1, {}, {chave_cte_teste(55, "11444777000161", 10)});
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtremetente"));
    d.clica(QStringLiteral("btnalterar"));
    grava(d, {true});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + kPerguntaGeracao});
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT STATUS, NUMERO_LOTE_CTE FROM MOV_CONHECIMENTO_TRANSPORTE")),
        QStringList{QStringLiteral("CTE Gerada|1")});

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtremetente"));
    d.clica(QStringLiteral("btnalterar"));
    grava(d, {false});
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Confirmação: O Conhecimento de Transporte já se Encontra com o Arquivo XML Gerado. "
            "Desejas Gerar o Arquivo XML Novamente ?")});

    // An hour too long for its column: the database refuses, the change stays pending, no question.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtremetente"));
    d.clica(QStringLiteral("btnalterar"));
    // (the edit keeps to the column's size: the text comes another way, as a goods receipt's would)
    if (j->cabecalho().state() == db::ClientDataSet::State::Browse) {
        j->cabecalho().edit();
    }
    j->cabecalho().fieldByName("HORA").setValue("10:00:00:00");
    grava(d, {true, true});
    const QStringList ditas = mensagens();
    ASSERT_FALSE(ditas.isEmpty());
    for (const QString& m : ditas) {
        EXPECT_FALSE(m.contains(QStringLiteral("Gerar o Arquivo XML"))) << m.toStdString();
    }
    EXPECT_EQ(coluna(*j, "HORA"), QStringLiteral("10:00:00:00"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT HORA FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("10:00")});
}

// The tabs and buttons that follow the record, one case per rule.
TEST_F(ConhecimentoTransporteTest, TheTabsFollowKindServiceModelSubstitutionTakerAndStatus) {
    auto j = abre();
    const auto visivel = [&j](const char* nome) {
        QWidget* w = j->findChild<QWidget*>(QString::fromLatin1(nome));
        auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        return abas->isTabVisible(abas->indexOf(w));
    };
    const auto ativa = [&j](const char* nome) {
        QWidget* w = j->findChild<QWidget*>(QString::fromLatin1(nome));
        return qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())->currentWidget() == w;
    };
    struct Caso {
        const char* coluna;
        db::Value valor;
        const char* aparece;
        const char* some;  // shown before, hidden now (or nullptr)
    };
    const Caso casos[] = {
        {"TIPO_SERVICO_CTE", db::Value("Redespacho"), "tsredespacho", nullptr},
        {"TIPO_SERVICO_CTE", db::Value("Normal"), nullptr, "tsredespacho"},
        {"TIPO_CTE", db::Value("CT-e de Complemento de Valores"), "tscomplementar", nullptr},
        {"TIPO_CTE", db::Value("CT-e de Anulação de Valores"), "tsanulacao", "tscomplementar"},
        {"TIPO_CTE", db::Value("CT-e Substituto"), "tssubstituicao", "tsanulacao"},
        {"TIPO_CTE_SUBSTITUICAO", db::Value(2), "tssubstituicao_cte_terceiros",
         "tssubstituicao_cte"},
        {"TIPO_CTE_SUBSTITUICAO", db::Value(4), "tssubstituicao_nota_papel",
         "tssubstituicao_cte_terceiros"},
        {"MODELO_NF_REFERENCIADA", db::Value("04"), "tsnota_fiscal", "tsnfe"},
        {"MODELO_NF_REFERENCIADA", db::Value("55"), "tsnfe", "tsnota_fiscal"},
        {"TIPO_TOMADOR", db::Value("Recebedor"), nullptr, "tstomador"},
        {"TIPO_TOMADOR", db::Value("Outro"), "tstomador", nullptr},
        {"SERIE_CONHECIMENTO_ORIGEM", db::Value(1), nullptr, nullptr},
        {"NUMERO_CONHECIMENTO_ORIGEM", db::Value(7), "tsorigem", nullptr},
    };
    EXPECT_FALSE(visivel("tsorigem"));
    EXPECT_FALSE(visivel("tssubstituicao"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + c.valor.asString().toStdString());
        j->cabecalho().fieldByName(c.coluna).setValue(c.valor);
        if (c.aparece) {
            EXPECT_TRUE(visivel(c.aparece));
        }
        if (c.some) {
            EXPECT_FALSE(visivel(c.some));
        }
        if (c.aparece && std::string(c.aparece).rfind("tssubstituicao_", 0) == 0) {
            EXPECT_TRUE(ativa(c.aparece));
        }
    }
    // "Coleta" and "Reentrega" only on an authorised CT-e.
    gravaCte(1, {{"STATUS", "CTE Autorizada"}}, {});
    gravaCte(2, {}, {});
    Driver d(j.get());
    for (int n : {1, 2}) {
        d.digita(QStringLiteral("edtnumero"), QString::number(n));
        d.foca(QStringLiteral("edtremetente"));
        EXPECT_EQ(j->findChild<QWidget*>(QStringLiteral("btncoleta"))->isEnabled(), n == 1);
        EXPECT_EQ(j->findChild<QWidget*>(QStringLiteral("btnreentrega"))->isEnabled(), n == 1);
    }
}

// The value lines: TOTAL sums only the types that add up, exactly; the ICMS follows the nature
// and the state rate; lines deleted take their amount back.
TEST_F(ConhecimentoTransporteTest, TheValueLinesMakeTheTotalAndTheIcms) {
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    EXPECT_EQ(coluna(*j, "ALIQUOTA_ICMS"), QStringLiteral("12"));
    EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QStringLiteral("000"));
    EXPECT_EQ(coluna(*j, "DESCRICAO_NATUREZA_NOTA_FISCAL"),
              QStringLiteral("PREST. SERV. TRANSPORTE"));
    linhaValor(*j, QStringLiteral("2"), QStringLiteral("150,00"));  // FRETE VALOR, "Sim"
    linhaValor(*j, QStringLiteral("1"), QStringLiteral("20,00"));   // FRETE PESO, "Não"
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(j->registro().detalhe(1).recordCount(), 2);
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), 150.0);
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("BASE_ICMS").asFloat(), 150.0);
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("VALOR_ICMS").asFloat(), 18.0);

    // A nature without incidence: no ICMS (the company is not in the Simples Nacional).
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("593201"));
    d.foca(QStringLiteral("edtproduto_predominante"));
    EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QStringLiteral("041"));
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("BASE_ICMS").asFloat(), 0.0);
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("VALOR_ICMS").asFloat(), 0.0);
    // An unknown nature clears the nature and its situation, and says so.
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("999999"));
    d.foca(QStringLiteral("edtproduto_predominante"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Natureza da Operação 9.999.99 não Cadastrada nesta Empresa: "
                                         "cadastre-a (F3) ou escolha uma das cadastradas (F4). Verifique...")});
    EXPECT_EQ(coluna(*j, "NATUREZA_OPERACAO"), QString());
    EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QString());
    EXPECT_EQ(coluna(*j, "DESCRICAO_NATUREZA_OPERACAO"), QString());

    // Saved: header, lines and the total, one audit row.
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
    d.foca(QStringLiteral("edtproduto_predominante"));
    grava(d, {false});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + kPerguntaGeracao});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, TOTAL, BASE_ICMS, VALOR_ICMS FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("1|150|150|18")});
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT SEQ, CONHECIMENTO_TIPO_VALOR, CONHECIMENTO_TIPO_VALOR_DESC, VALOR, SOMA_TOTAL "
            "FROM MOV_IT_CONHECIMENTO_VALOR ORDER BY SEQ")),
        (QStringList{QStringLiteral("1|2|FRETE VALOR|150|Sim"),
                     QStringLiteral("2|1|FRETE PESO|20|Não")}));

    // 0.10 + 0.20 is exactly 0.30.
    cabecalhoValido(*j, d);
    linhaValor(*j, QStringLiteral("2"), QStringLiteral("0,10"));
    linhaValor(*j, QStringLiteral("3"), QStringLiteral("0,20"));
    EXPECT_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), 0.30);
    EXPECT_EQ(mensagens(), QStringList());
}

// The nature and the ICMS situation: F4 or the button beside each opens its lookup (the
// situation's searching by description), the code returned is applied as if typed and an unknown
// one clears what it filled; F3 opens the registration.
TEST_F(ConhecimentoTransporteTest, NatureAndIcmsSituationHaveTheirLookupsAndRegistrations) {
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_natureza_operacao"), 0, QStringLiteral("5.932.01"));
        d.foca(QStringLiteral("edtnatureza_operacao"));
        d.tecla(Qt::Key_F4);
        QCoreApplication::processEvents();
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
        EXPECT_EQ(coluna(*j, "NATUREZA_OPERACAO"), QStringLiteral("5.932.01"));
        EXPECT_EQ(coluna(*j, "DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("TRANSPORTE ISENTO"));
        EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QStringLiteral("041"));
    }
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_natureza_operacao"), 0, QStringLiteral("9.999.99"));
        d.clica(QStringLiteral("sbnatureza_operacao"));
        EXPECT_EQ(consulta.aberturas, 1);
        for (const char* c : {"NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_NOTA_FISCAL",
                              "TRIBUTO_ICMS", "DESCRICAO_TRIBUTO_ICMS"}) {
            EXPECT_EQ(coluna(*j, c), QString()) << c;
        }
    }
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_tributo_icms"), 0, QStringLiteral("000"));
        d.clica(QStringLiteral("sbtributo_icms"));
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QStringLiteral("000"));
        EXPECT_FALSE(coluna(*j, "DESCRICAO_TRIBUTO_ICMS").isEmpty());
    }
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_tributo_icms"), 0, QStringLiteral("999"));
        d.foca(QStringLiteral("edttributo_icms"));
        d.tecla(Qt::Key_F4);
        QCoreApplication::processEvents();
        EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QString());
        EXPECT_EQ(coluna(*j, "DESCRICAO_TRIBUTO_ICMS"), QString());
    }
    for (const char* campo : {"edtnatureza_operacao", "edttributo_icms"}) {
        SCOPED_TRACE(campo);
        TelaSubstituta cadastro(QString::fromLatin1(campo) == QLatin1String("edtnatureza_operacao")
                                    ? QStringLiteral("frmcad_natureza_operacao")
                                    : QStringLiteral("frmcad_tributo_icms"));
        d.foca(QString::fromLatin1(campo));
        d.tecla(Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// The tax code typed in its box, as a clerk types it, is taken as the code it is: no database
// refusal, and the keys typed next land where they are typed.
TEST_F(ConhecimentoTransporteTest, ATaxCodeTypedIsTakenAndTheNextKeysLandWhereTyped) {
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    d.digita(QStringLiteral("edttributo_icms"), QStringLiteral("000"));
    d.tecla(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QStringLiteral("000"));
    EXPECT_FALSE(coluna(*j, "DESCRICAO_TRIBUTO_ICMS").isEmpty());
}

// A recipient who is no taxpayer is shown as one in the registration box, whole.
TEST_F(ConhecimentoTransporteTest, ARecipientWhoIsNoTaxpayerIsShownWhole) {
    executa("UPDATE CAD_PESSOA SET TIPO_IE = 'NÃO CONTRIBUINTE' WHERE CADASTRO = 502");
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    auto* e = d.controle<QLineEdit>(QStringLiteral("edtie_rg_destinatario"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("NÃO CONTRIBUINTE"));
    EXPECT_EQ(e->cursorPosition(), 0);
    EXPECT_GE(e->contentsRect().width() - 6, e->fontMetrics().horizontalAdvance(e->text()));
}

// Clicked into with the mouse, the box keeps its code and the caret at its end: "000" typed
// there leaves the code "000", never six characters the database refuses.
TEST_F(ConhecimentoTransporteTest, ATaxCodeTypedAfterAClickIsTheCodeTyped) {
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    auto* caixa = d.controle<QLineEdit>(QStringLiteral("edttributo_icms"));
    ASSERT_EQ(caixa->text(), QStringLiteral("000"));
    QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, QPoint(caixa->width() - 3, caixa->height() / 2));
    QTest::keyClicks(caixa, QStringLiteral("000"));
    EXPECT_EQ(caixa->text(), QStringLiteral("000"));
    d.tecla(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(coluna(*j, "TRIBUTO_ICMS"), QStringLiteral("000"));
    EXPECT_FALSE(coluna(*j, "DESCRICAO_TRIBUTO_ICMS").isEmpty());
}

// Money only in lines whose type adds nothing (the seeded "FRETE PESO"): the total is 0 and the
// save says so before the CT-e goes out at R$ 0,00; No keeps the window as it was, Yes saves.
TEST_F(ConhecimentoTransporteTest, ValueLinesThatAddNothingAreNotSavedAtZeroUntold) {
    const QString aviso = QStringLiteral(
        "Confirmação: O Total do Conhecimento de Transporte ficou em R$ 0,00: os R$ 1.150,00 lançados "
        "nos valores (FRETE PESO) são de tipos que não somam ao total, e o CT-e seria emitido com o "
        "valor da prestação zerado. Para que somem, marque \"Soma Total\" como \"Sim\" no Cadastro "
        "dos Tipos de Valor do Conhecimento de Transporte (F3 na coluna do tipo). Deseja gravar assim "
        "mesmo?");
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    linhaValor(*j, QStringLiteral("1"), QStringLiteral("1000,00"));
    linhaValor(*j, QStringLiteral("1"), QStringLiteral("150,00"));
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), 0.0);
    grava(d, {false});
    EXPECT_EQ(mensagens(), QStringList{aviso});
    EXPECT_EQ(cabecalhos(), QStringList());
    EXPECT_EQ(j->registro().detalhe(1).recordCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), j->tabela(1));

    grava(d, {true, false});
    EXPECT_EQ(mensagens(), (QStringList{aviso, QStringLiteral("Confirmação: ") + kPerguntaGeracao}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, TOTAL FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("1|0")});

    // A line that adds: no warning, whatever the others hold.
    cabecalhoValido(*j, d);
    linhaValor(*j, QStringLiteral("1"), QStringLiteral("150,00"));
    linhaValor(*j, QStringLiteral("8"), QStringLiteral("12,50"));
    grava(d, {false});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: ") + kPerguntaGeracao});
}

// A CT-e saved whose file cannot be made (no certificate of its own set): the reason names the
// CT-e's own certificate setting, and the saved CT-e stays on screen with its status.
TEST_F(ConhecimentoTransporteTest, AFailedGenerationSaysWhyAndKeepsTheSavedCteOnScreen) {
    empresa("CERTIFICADO_DIGITAL_CTE = NULL");
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    linhaValor(*j, QStringLiteral("2"), QStringLiteral("150,00"));
    grava(d, {true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: ") + kPerguntaGeracao,
                           QStringLiteral("Erro: Certificado Digital do CT-e não Informado: o CT-e assina com o seu "
                                          "próprio certificado, escolhido em Configurações da Empresa, Vendas, "
                                          "Conhecimento Transporte (CTe), Geral - 01, \"Certificado Digital da Nota "
                                          "Fiscal Eletrônica (CT-e)\". Verifique..."),
                           QStringLiteral("Atenção: O Conhecimento de Transporte Nº 1 da Série 1 foi gravado com o "
                                          "Status \"CTE Pendente\", sem o Arquivo XML. Corrija o que a mensagem "
                                          "anterior aponta (\"Alterar\") e grave de novo para gerar o arquivo.")}));
    EXPECT_EQ(cabecalhos(), QStringList{QStringLiteral("1|1|CTE Pendente|501|502")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(coluna(*j, "STATUS"), QStringLiteral("CTE Pendente"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
}

// A line deleted takes its amount back after the question; an unknown type loses type and flag;
// F4 chooses the type in its lookup and F3 opens its registration on the line's type.
TEST_F(ConhecimentoTransporteTest, ValueLinesDeletedUnknownAndLookedUp) {
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    linhaValor(*j, QStringLiteral("2"), QStringLiteral("150,00"));
    linhaValor(*j, QStringLiteral("4"), QStringLiteral("12,50"));
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), 162.5);
    db::ClientDataSet& l = j->registro().detalhe(1);
    l.cancel();
    l.first();
    QTableView* t = j->tabela(1);
    t->setCurrentIndex(t->model()->index(0, 0));
    messages().answers = {true};
    QTest::keyClick(t, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Confirma a exclusão do valor?")});
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), 12.5);
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("VALOR_ICMS").asFloat(), 1.5);

    // An unknown type code: type, description and flag cleared, nothing added.
    l.cancel();
    l.append();
    l.fieldByName("CONHECIMENTO_TIPO_VALOR").setText(QStringLiteral("77"));
    EXPECT_TRUE(l.fieldByName("CONHECIMENTO_TIPO_VALOR").isNull());
    EXPECT_TRUE(l.fieldByName("CONHECIMENTO_TIPO_VALOR_DESC").isNull());
    EXPECT_TRUE(l.fieldByName("SOMA_TOTAL").isNull());

    // F4 on the type column: the lookup's choice is put in as if typed.
    t->setFocus();
    t->setCurrentIndex(t->model()->index(l.recNo() - 1, 0));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_conhecimento_transporte_tipo_valor"), 8);
        QTest::keyClick(t, Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(l.fieldByName("CONHECIMENTO_TIPO_VALOR").asInteger(), 8);
    EXPECT_EQ(l.fieldByName("CONHECIMENTO_TIPO_VALOR_DESC").asString(), QStringLiteral("PEDAGIO"));
    EXPECT_EQ(t->currentIndex().column(), 2);
    t->setCurrentIndex(t->model()->index(t->currentIndex().row(), 0));
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_conhecimento_transporte_tipo_valor"));
        QTest::keyClick(t, Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(cadastro.registro_recebido, 8);
    }
    EXPECT_EQ(codigo_registro_atual, 0);  // handed over for that opening only
    // A line of type 0 opens the registration cleared.
    l.fieldByName("CONHECIMENTO_TIPO_VALOR").setValue(0);
    {
        codigo_registro_atual = 5;
        TelaSubstituta cadastro(QStringLiteral("frmcad_conhecimento_transporte_tipo_valor"));
        QTest::keyClick(t, Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(cadastro.registro_recebido, 0);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

// Enter from the ICMS amount goes to the value lines, from the policy number to the taker when the
// CT-e has one of its own; "Placa" takes both plate forms as typed.
TEST_F(ConhecimentoTransporteTest, EnterMovesOnAndPlatesKeepTheirForm) {
    auto j = abre();
    Driver d(j.get());
    cabecalhoValido(*j, d);
    d.foca(QStringLiteral("edtvalor_icms"));
    d.tecla(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(j->abas()->currentWidget()->objectName(), QStringLiteral("tsvalores"));
    EXPECT_TRUE(j->tabela(1)->hasFocus());

    for (const char* tomador : {"Remetente", "Outro"}) {
        SCOPED_TRACE(tomador);
        if (j->cabecalho().state() == db::ClientDataSet::State::Browse) {
            j->cabecalho().edit();
        }
        j->cabecalho().fieldByName("TIPO_TOMADOR").setValue(QString::fromLatin1(tomador));
        QCoreApplication::processEvents();
        d.foca(QStringLiteral("edtnumero_apolice"));
        d.tecla(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.focado() == QStringLiteral("edttomador"),
                  QString::fromLatin1(tomador) == QStringLiteral("Outro"));
    }
    j.reset();
    mensagens();

    gravaCte(1);
    for (const char* placa : {"ABC1D23", "ABC-1234"}) {
        SCOPED_TRACE(placa);
        auto k = abre();
        Driver e(k.get());
        e.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
        e.foca(QStringLiteral("edtremetente"));
        e.clica(QStringLiteral("btnalterar"));
        e.digita(QStringLiteral("edtplaca"), QString::fromLatin1(placa));
        e.foca(QStringLiteral("edtremetente"));
        grava(e, {true, false});
        mensagens();
        EXPECT_EQ(linhas(QStringLiteral("SELECT PLACA FROM MOV_CONHECIMENTO_TRANSPORTE")),
                  QStringList{QString::fromLatin1(placa)});
    }
}

// A CT-e stored with the company's "Outros" shows "Outro" with its taker tab, and closing it
// unchanged asks nothing.
TEST_F(ConhecimentoTransporteTest, AStoredOutrosTakerReadsAsOutro) {
    gravaCte(1, {{"TIPO_TOMADOR", db::Value("Outros")}, {"TOMADOR", db::Value(502)}});
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtremetente"));
    mensagens();
    EXPECT_EQ(coluna(*j, "TIPO_TOMADOR"), QStringLiteral("Outro"));
    EXPECT_TRUE(j->abas()->isTabVisible(
        j->abas()->indexOf(j->findChild<QWidget*>(QStringLiteral("tstomador")))));
    j->reject();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_TOMADOR FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("Outros")});
}

// Closing with changes asks the new CT-e's or the changed CT-e's question; "Não" keeps it open.
TEST_F(ConhecimentoTransporteTest, ClosingWithChangesAsksAndNoKeepsTheWindowOpen) {
    gravaCte(1);
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtplaca"), QStringLiteral("ABC1D23"));
    d.foca(QStringLiteral("edtremetente"));
    j->reject();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Confirmação: O Sistema Detectou que o Conhecimento de Transporte não foi Salvo.\r\r"
            "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?")});
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtremetente"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtplaca"), QStringLiteral("XYZ9876"));
    d.foca(QStringLiteral("edtremetente"));
    j->reject();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral(
            "Confirmação: O Sistema Detectou que os Dados do Conhecimento de Transporte foram "
            "Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer as Alterações ?")});
    messages().answers = {true};
    j->reject();
    EXPECT_FALSE(j->isVisible());
    EXPECT_FALSE(j->registro().bloqueado());
    EXPECT_EQ(linhas(QStringLiteral("SELECT PLACA FROM MOV_CONHECIMENTO_TRANSPORTE")),
              QStringList{QStringLiteral("ABC-1234")});
}

// The ICMS rate by the recipient's state and identity; a nature without incidence still taxed for
// a Simples Nacional company to a "Lucro Real ou Presumido" recipient.
TEST_F(ConhecimentoTransporteTest, TheRateFollowsTheRecipientAndTheSimplesNacional) {
    auto j = abre();
    struct Caso {
        const char* nome;
        const char* natureza;
        const char* estado;
        const char* cnpj;
        const char* ie;
        const char* regime;  // company's REGIME_TRIBUTARIO_NOTA_VENDA, with a Simples rate of 2.5
        double aliquota;
        int destinatario = 502;  // 502 "Lucro Real ou Presumido", 501 "Simples Nacional"
    };
    const Caso casos[] = {
        {"interestadual CNPJ com inscrição", "5.353.01", "MG", "22.333.444/0001-81", "123456", "3",
         7},
        {"interestadual CPF", "5.353.01", "MG", "123.456.789-09", "", "3", 12},
        {"interestadual CNPJ sem inscrição", "5.353.01", "MG", "22.333.444/0001-81", "", "3", 12},
        {"mesmo estado", "5.353.01", "SP", "22.333.444/0001-81", "123456", "3", 12},
        {"sem incidência", "5.932.01", "SP", "22.333.444/0001-81", "123456", "3", 0},
        {"sem incidência, Simples Nacional, Lucro Real", "5.932.01", "SP", "22.333.444/0001-81",
         "123456", "1", 12},
        {"sem incidência, Simples Nacional, outro regime", "5.932.01", "SP", "22.333.444/0001-81",
         "123456", "1", 0, 501},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(
            std::string("ALIQUOTA_ICMS_SIMPLES_NACIONAL = 2.5, REGIME_TRIBUTARIO_NOTA_VENDA = '") +
            c.regime + "'");
        db::ClientDataSet& h = j->cabecalho();
        h.fieldByName("DESTINATARIO").setValue(c.destinatario);
        h.fieldByName("ESTADO_DESTINATARIO").setValue(c.estado);
        h.fieldByName("CNPJ_CPF_DESTINATARIO").setValue(c.cnpj);
        h.fieldByName("IE_RG_DESTINATARIO").setValue(c.ie);
        j->AplicaNaturezaOperacao(QString::fromLatin1(c.natureza));
        EXPECT_DOUBLE_EQ(h.fieldByName("ALIQUOTA_ICMS").asFloat(), c.aliquota);
        // The totals follow the same condition: base and value 0 without it.
        h.fieldByName("TOTAL").setValue(100.0);
        j->CalculaTotais();
        EXPECT_DOUBLE_EQ(h.fieldByName("VALOR_ICMS").asFloat(), 0.0);  // no value lines: total 0
    }
}

// The interstate sharing: a final consumer who is no contributor in another state gets the
// difference of rates; a contributor leaves every sharing column at 0.
TEST_F(ConhecimentoTransporteTest, TheInterstateSharingOfIcms) {
    executa(
        "UPDATE CAD_NATUREZA_OPERACAO SET GERA_PARTILHA_ICMS = '2' WHERE CADASTRO = '5.353.01'");
    executa("DELETE FROM CAD_IT_ALIQUOTA_ICMS_ESTADO WHERE ESTADO IN ('SP', 'RJ')");
    executa(
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) "
        "VALUES ('SP', 1, 'RJ', 12)");
    executa(
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) "
        "VALUES ('RJ', 1, 'RJ', 18)");
    executa(
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, "
        "ALIQUOTA_FCP) "
        "VALUES ('RJ', 'RIO DE JANEIRO', 18, 2) MATCHING (ESTADO)");
    auto j = abre();
    const char* const colunas[] = {"PERCENTUAL_PARTILHA",     "ALIQUOTA_ICMS_DESTINO",
                                   "ALIQUOTA_FCP_DESTINO",    "ALIQUOTA_INTERESTADUAL",
                                   "BASE_ICMS_DESTINO",       "VALOR_FCP_DESTINO",
                                   "VALOR_ICMS_INTER_ORIGEM", "VALOR_ICMS_INTER_DESTINO"};
    struct Caso {
        const char* nome;
        const char* tipo_ie;
        double base;
        std::vector<double> esperado;
    };
    const Caso casos[] = {
        {"não contribuinte", "NÃO CONTRIBUINTE", 1000.0, {100, 18, 2, 12, 1000, 20, 0, 60}},
        {"contribuinte", "CONTRIBUINTE", 1000.0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"sem base", "NÃO CONTRIBUINTE", 0.0, {100, 18, 2, 12, 1000, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::ClientDataSet& h = j->cabecalho();
        h.fieldByName("NATUREZA_OPERACAO").setValue("5.353.01");
        h.fieldByName("ESTADO_TOMADOR").setValue("RJ");
        h.fieldByName("CONSUMIDOR_FINAL").setValue("2");
        h.fieldByName("TIPO_IE_TOMADOR").setValue(c.tipo_ie);
        h.fieldByName("ALIQUOTA_ICMS").setValue(12.0);  // its change runs the totals first
        h.fieldByName("TOTAL").setValue(1000.0);
        h.fieldByName("BASE_ICMS").setValue(c.base);
        j->CalculaPartilhaICMS();
        for (std::size_t i = 0; i < c.esperado.size(); ++i) {
            SCOPED_TRACE(colunas[i]);
            EXPECT_DOUBLE_EQ(h.fieldByName(colunas[i]).asFloat(), c.esperado[i]);
        }
    }
}

}  // namespace
}  // namespace zx::test
