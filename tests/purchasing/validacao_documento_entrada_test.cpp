// The validation of incoming documents: the list of a period put to the authority simulator's
// situation queries (NF-e and CT-e), its colours and filters, and the cancellation of the
// selected entries with what they took from purchase and sales orders.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QRadioButton>
#include <QTableView>
#include <QtTest/QTest>

#include <fstream>

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "purchasing/umov_validacao_documento_fiscal_entrada.h"
#include "sales/digestos_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

using net::teste::Simulador;

// A key of the supplier 11.444.777/0001-61 in May 2019: the simulator knows the NF-e 901
// (authorised), 902 (authorised) and 903 (cancelled); other numbers or models it does not.
QString chaveSimulada(int numero, int modelo = 55) {
    // With model 55 and number 901 this gives 43 digits: state and month 351905, the 14 digits of
    // the CNPJ, 55, series 001, number 000000901, a 1 and the code 00000901. The number appears
    // twice, so keys of different numbers differ in both places.
    const std::string base =
        QString::asprintf("3519051144477700016%d%02d001%09d1%08d", 1, modelo, numero, numero)
            .toStdString();
    int digito = 0;
    // The 44th digit is worked out from the 43 before it, so a caller can change number or model
    // and still get a key whose check digit holds.
    fiscal::CalculaDigitoChaveAcesso(base, digito);
    return QString::fromStdString(base) + QString::number(digito);
}

// The key as the entry stores it: groups of four digits (CHAVE_ACESSO follows without blanks).
std::string emGrupos(const QString& chave) {
    QStringList grupos;
    // A full key of 44 digits makes eleven groups. A shorter one keeps its remainder as a last
    // short group: 25 digits end in a group of one, and "123" stays as it is.
    for (int i = 0; i < chave.size(); i += 4) {
        grupos << chave.mid(i, 4);
    }
    return grupos.join(QLatin1Char(' ')).toStdString();
}

// Tests that query the authority call inicia() first; those about dates, selection or stored data
// leave it out and run without a simulator. After that the order is entrada() for the rows,
// abreJanela(), then filtra(), because the window lists what is stored when the filter button is
// clicked. The helpers that touch the window go through driver_, which is null until abreJanela()
// has run.
class ValidacaoEntradaTest : public NotaCompraTest {
protected:
    // `extras` are further arguments for the simulator, such as a planned failure of one service.
    // The steps depend on each other: the service addresses need the running simulator, and the
    // company row needs the certificate serial held by the environment.
    void inicia(std::vector<std::string> extras = {}) {
        const std::string certificados = crypto::teste::PastaCertificados();
        std::vector<std::string> a{"--terceiro",
                                   "11222333000181",
                                   "--terceiro-certificado",
                                   certificados + "outra.pem",
                                   "--terceiro-chave",
                                   certificados + "outra.key",
                                   "--schemas-cte",
                                   pastaSchemas("cte-3.00a"),
                                   "--schemas-cte-dist",
                                   pastaSchemas("cte-3.00")};
        a.insert(a.end(), extras.begin(), extras.end());
        sim = std::make_unique<Simulador>(a);
        const std::string base = sim->Url("/ws/");
        ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>(
            "[NFe_SP_H]\nNfeConsultaProtocolo_4.00=" + base + "NFeConsultaProtocolo4\n");
        // The file goes into the program folder of the environment, so this has to follow its
        // creation. The stream is a temporary and closes at the end of the statement, which leaves
        // the file complete before the components are installed.
        std::ofstream((ambiente->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << "[CTe_SP_H]\nCTeConsultaProtocolo_3.00=" << base << "CteConsulta\n";
        // The simulator answers with a certificate of its own authority, so the client has to be
        // given that authority's file to accept the connection.
        ambiente->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                         QString::fromStdString(Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        // State SP and environment 'Homologação' go with the one section written to each service
        // file above. Changing either here means changing the sections too.
        empresa(
            "CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = 'Homologação', "
            "AMBIENTE_CTE = "
            "'Homologação', CERTIFICADO_DIGITAL_NFE = '" +
            ambiente->serie_empresa + "', CERTIFICADO_DIGITAL_CTE = '" + ambiente->serie_empresa +
            "'");
        // Drops what the setup may have reported, so that the first mensagens() of a test returns
        // just what the test caused.
        mensagens();
    }

    // The window goes first, while the environment and the simulator it may use still exist, and
    // the base fixture goes last. Without inicia() the last two pointers are null, and resetting
    // them does nothing.
    void TearDown() override {
        // Both hooks are globals and outlive the fixture; left set, they would carry over into the
        // next test of the process.
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        janela_.reset();
        ambiente.reset();
        sim.reset();
        NotaCompraTest::TearDown();
    }

    // An entry received on 10/05/2019 with its key (and a total), of kind `tipo`.
    void entrada(int numero, const QString& chave, const char* status = "Pendente",
                 const char* tipo = "Compra", const std::string& colunas = {},
                 const std::string& valores = {}) {
        // `colunas` and `valores` are pasted behind the fixed lists, so each must start with a
        // comma and both must name the same number of fields. A null key is stored as NULL. The
        // total is ten times the number: entry 3 gets 30.
        guardaNota(numero, 100 + numero, "1", status,
                   ", RECEBIMENTO, IDENTIFICACAO_ARQUIVO_XML, TOTAL_NOTA" + colunas,
                   ", '2019-05-10', " +
                       (chave.isNull() ? std::string("NULL") : "'" + emGrupos(chave) + "'") + ", " +
                       std::to_string(numero * 10) + valores);
        // The type decides which list shows the entry: 'Compra' comes up under the NF-e radio,
        // 'Conhecimento de Frete' under the CT-e one.
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET TIPO_NOTA_FISCAL = '" + std::string(tipo) +
                "' WHERE EMPRESA = 1 AND NUMERO = " + std::to_string(numero));
    }

    Driver& abreJanela() {
        janela_ = std::make_unique<Tfrmmov_validacao_documento_fiscal_entrada>();
        janela_->show();
        // Qt gives keyboard focus to widgets of the active window, and several tests check the
        // focus or rely on a field being left. The events are processed so that showing and
        // activating have taken effect before the driver starts.
        QApplication::setActiveWindow(janela_.get());
        QCoreApplication::processEvents();
        driver_ = std::make_unique<Driver>(janela_.get());
        return *driver_;
    }

    // Lists May 2019, which holds the 10/05/2019 that entrada() stores. The radio is set before
    // the button is clicked, since the click is what reads the list.
    void filtra(bool cte = false) {
        Driver& d = *driver_;
        d.controle<QRadioButton>(cte ? QStringLiteral("rbcte") : QStringLiteral("rbnfe"))
            ->setChecked(true);
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/05/2019"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/05/2019"));
        d.clica(QStringLiteral("btnfiltrar"));
    }

    void valida() {
        // The answer must be queued before the click, because the question is asked while the
        // click is being handled.
        messages().answers = {true};
        driver_->clica(QStringLiteral("btnvalidar"));
    }

    // The model is fetched from the grid at each call instead of being kept, so the helpers read
    // whatever model the grid has at that moment. The cast is unchecked and relies on the grid
    // using a ModeloGrade.
    ui::ModeloGrade& modelo() {
        return *static_cast<ui::ModeloGrade*>(
            driver_->controle<QTableView>(QStringLiteral("dbdocumento"))->model());
    }
    // The list as shown: NUMERO, the query's status and the colours, one row a line.
    int linhaDe(int numero) {
        for (int i = 0; i < modelo().rowCount(); ++i) {
            if (modelo().valor(i, "NUMERO").asInteger() == numero) {
                return i;
            }
        }
        // An entry hidden by the filter counts as missing too. status() and cores() turn -1 into a
        // visible text, but clicaLinha() and aciona() pass it on unchecked, so their entry has to
        // be in the list.
        return -1;
    }
    QStringList numerosMostrados() {
        QStringList l;
        for (int i = 0; i < modelo().rowCount(); ++i) {
            l << modelo().valor(i, "NUMERO").asString();
        }
        return l;
    }
    QString status(int numero) {
        const int i = linhaDe(numero);
        // The marker keeps a row that is not shown apart from one that is shown but not validated
        // yet, whose status is empty.
        return i < 0 ? QStringLiteral("<ausente>") : modelo().valor(i, "STATUS").asString();
    }
    // Text colour, a slash and background, read from the first column: a cancelled entry gives
    // "#ffffff/#ff0000". A row without a background of its own ends in "-", as in "#008000/-".
    QString cores(int numero) {
        const int i = linhaDe(numero);
        if (i < 0) {
            return QStringLiteral("<ausente>");
        }
        const QModelIndex c = modelo().index(i, 0);
        const QVariant frente = modelo().data(c, Qt::ForegroundRole);
        const QVariant fundo = modelo().data(c, Qt::BackgroundRole);
        return frente.value<QColor>().name() + QLatin1Char('/') +
               (fundo.isValid() ? fundo.value<QColor>().name() : QStringLiteral("-"));
    }
    void clicaLinha(int numero) {
        auto* grade = driver_->controle<QTableView>(QStringLiteral("dbdocumento"));
        const QModelIndex i = modelo().index(linhaDe(numero), 1);
        // A real click is sent because the click itself flips the selection mark. visualRect()
        // gives viewport coordinates, so the event has to go to the viewport and not to the grid.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(i).center());
    }
    void aciona(int numero, const char* acao) {
        auto* grade = driver_->controle<QTableView>(QStringLiteral("dbdocumento"));
        // The row is made current without a click, which leaves its selection mark alone. The
        // action is then triggered directly, with no menu to open.
        grade->setCurrentIndex(modelo().index(linhaDe(numero), 1));
        janela_->findChild<QAction*>(QString::fromLatin1(acao))->trigger();
    }
    void cancelaSelecionadas() {
        messages().answers = {true};
        driver_->clica(QStringLiteral("btncancelar"));
    }

    std::unique_ptr<Simulador> sim;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
    std::unique_ptr<Tfrmmov_validacao_documento_fiscal_entrada> janela_;
    std::unique_ptr<Driver> driver_;
};

// name() gives the "#rrggbb" form that cores() builds, so expected and shown colours can be
// compared as text.
const QString kVerde = QColor(Qt::darkGreen).name();
const QString kAzul = QColor(Qt::blue).name();
const QString kBranco = QColor(Qt::white).name();
const QString kVermelho = QColor(Qt::red).name();

// One entry and what its row must show after validation. A null `chave` stands for an entry stored
// without a key, and `cores` has the form returned by cores().
struct CasoValidacao {
    int numero;
    QString chave;
    const char* status;
    QString cores;
};

TEST_F(ValidacaoEntradaTest, ValidarColoursEachRowByTheAuthoritysAnswerWithoutAMessage) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    // Three different causes must end in the same status and colour: a number the authority does
    // not know, no key at all, and a key cut to 25 digits.
    const CasoValidacao casos[] = {
        {1, chaveSimulada(901), "Autorizado", kVerde + QStringLiteral("/-")},
        {2, chaveSimulada(903), "Cancelado", kBranco + QLatin1Char('/') + kVermelho},
        {3, chaveSimulada(4711), "Inválido", kAzul + QStringLiteral("/-")},
        {4, QString(), "Inválido", kAzul + QStringLiteral("/-")},
        {5, QStringLiteral("3519051144477700016155001"), "Inválido", kAzul + QStringLiteral("/-")},
    };
    for (const auto& c : casos) {
        entrada(c.numero, c.chave);
    }
    // A freight bill of the period is not an NF-e entry.
    entrada(6, chaveSimulada(901), "Pendente", "Conhecimento de Frete");
    abreJanela();
    filtra();
    EXPECT_EQ(numerosMostrados().join(QLatin1Char(',')).toStdString(), "1,2,3,4,5");
    // Listing alone asks the authority nothing: the status stays empty until the validation runs.
    for (const auto& c : casos) {
        EXPECT_EQ(status(c.numero).toStdString(), "") << c.numero;
    }
    valida();
    // The confirmation is the sole message, although three of the five rows turn out invalid. The
    // reasons are shown when a single document is consulted.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja validar os documentos?")});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(status(c.numero).toStdString(), c.status);
        EXPECT_EQ(cores(c.numero).toStdString(), c.cores.toStdString());
    }

    // The filter radio shows the rows of one result.
    const std::pair<const char*, const char*> filtros[] = {{"rbautorizados", "1"},
                                                           {"rbcancelados", "2"},
                                                           {"rbinvalidos", "3,4,5"},
                                                           {"rbtodos", "1,2,3,4,5"}};
    // The result radios act on the list already validated, with no new click on the filter button.
    // "rbtodos" comes last to show that the hidden rows kept their results.
    for (const auto& [radio, numeros] : filtros) {
        driver_->clica(QString::fromLatin1(radio));
        EXPECT_EQ(numerosMostrados().join(QLatin1Char(',')).toStdString(), numeros) << radio;
    }
}

TEST_F(ValidacaoEntradaTest, ValidarQueriesOnlyTheRowsTheFilterShows) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    // The first query fails: entry 1 stays unconfirmed until it is asked again.
    inicia({"--falha", "NFeConsultaProtocolo4=http503:1"});
    // The entries are queried in list order, so the planned failure falls on entry 1. Its key is
    // an authorised one, which makes a later repeat visible as a change of status.
    entrada(1, chaveSimulada(901));
    entrada(2, chaveSimulada(903));
    entrada(3, chaveSimulada(902));
    abreJanela();
    filtra();
    valida();
    // A query that failed leaves the same status as a document the authority does not know.
    ASSERT_EQ(status(1).toStdString(), "Inválido");
    ASSERT_EQ(status(2).toStdString(), "Cancelado");
    ASSERT_EQ(status(3).toStdString(), "Autorizado");

    // With entry 2 alone on show, validating must leave entry 1 out. Had it been asked, it would
    // now be "Autorizado", since the failure was used up by the first round.
    driver_->clica(QStringLiteral("rbcancelados"));
    valida();
    driver_->clica(QStringLiteral("rbtodos"));
    EXPECT_EQ(status(1).toStdString(), "Inválido");

    // Now entry 1 is the row on show, so it is asked again and this time gets its real answer.
    driver_->clica(QStringLiteral("rbinvalidos"));
    valida();
    driver_->clica(QStringLiteral("rbtodos"));
    EXPECT_EQ(status(1).toStdString(), "Autorizado");

    // Under a filter that shows nothing there is nothing to validate.
    driver_->clica(QStringLiteral("rbinvalidos"));
    // Clears the confirmations of the earlier rounds, so that the comparison below sees this click
    // alone.
    mensagens();
    // A yes is ready here as well, yet the expected text holds no question: the empty list is
    // noticed before the user is asked to confirm.
    messages().answers = {true};
    driver_->clica(QStringLiteral("btnvalidar"));
    EXPECT_EQ(mensagens().join(QLatin1Char('|')).toStdString(),
              "Atenção: Nenhum documento carregado. Verifique...");
}

TEST_F(ValidacaoEntradaTest, ConsultarDocumentoShowsTheReasonOrWhyItCouldNotAsk) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    entrada(1, chaveSimulada(903));
    entrada(2, QString());
    entrada(3, QStringLiteral("123"));
    // Model 57 in the key makes it a CT-e key, to go with the entry's type.
    entrada(4, chaveSimulada(4711, 57), "Pendente", "Conhecimento de Frete");
    abreJanela();
    filtra();
    struct Caso {
        int numero;
        const char* mensagem;
        const char* status;
    };
    // Entry 1 gets the authority's own reason. Entries 2 and 3 are stopped by their key and say
    // why, the latter quoting it, and they are still marked invalid.
    const Caso casos[] = {
        {1, "Atenção: Cancelamento de NF-e homologado", "Cancelado"},
        {2, "Atenção: Documento sem chave de acesso!", "Inválido"},
        {3, "Atenção: Chave \"123\" inválida.", "Inválido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // No answer is queued: consulting one document asks for no confirmation, and its single
        // message is the result.
        aciona(c.numero, "mniconsultar_documento");
        EXPECT_EQ(mensagens().join(QLatin1Char('|')).toStdString(), c.mensagem);
        EXPECT_EQ(status(c.numero).toStdString(), c.status);
    }
    // A freight bill goes to the CT-e service.
    filtra(true);
    EXPECT_EQ(numerosMostrados().join(QLatin1Char(',')).toStdString(), "4");
    aciona(4, "mniconsultar_documento");
    EXPECT_EQ(mensagens().join(QLatin1Char('|')).toStdString(),
              "Atenção: Rejeição: CT-e não consta na base de dados da SEFAZ");
    EXPECT_EQ(status(4).toStdString(), "Inválido");
}

TEST_F(ValidacaoEntradaTest, TheFilterChecksItsDatesAndLimitsBySupplier) {
    entrada(1, QString());
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR) VALUES (23, '1', '1', '1', 'OUTRO "
        "FORNECEDOR', '2')");
    entrada(2, QString());
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET FORNECEDOR = 23 WHERE NUMERO = 2");
    entrada(3, QString());
    // One day after the end of the period, so entry 3 must stay out of the list.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET RECEBIMENTO = '2019-06-01' WHERE NUMERO = 3");
    Driver& d = abreJanela();
    struct Caso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* foco;
    };
    // An incomplete date, a day that May does not have and a date that cannot exist. In each case
    // the message names the field at fault and the focus goes to it.
    const Caso casos[] = {
        {"1/1", "31/05/2019", "Atenção: Data inicial não informada ou inválida. Verifique...",
         "edtdata_inicial"},
        {"32/05/2019", "31/05/2019",
         "Atenção: Data inicial não informada ou inválida. Verifique...", "edtdata_inicial"},
        {"01/05/2019", "99/99/9999", "Atenção: Data final não informada ou inválida. Verifique...",
         "edtdata_final"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicial);
        // Both dates are typed again in each round, so the last case has a valid initial date and
        // gets as far as the check of the final one.
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(c.inicial));
        d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(c.final_));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(mensagens().join(QLatin1Char('|')).toStdString(), c.mensagem);
        EXPECT_EQ(d.focado().toStdString(), c.foco);
    }
    filtra();
    EXPECT_EQ(numerosMostrados().join(QLatin1Char(',')).toStdString(), "1,2");
    EXPECT_EQ(modelo().valor(linhaDe(2), "NOME_FORNECEDOR").asString().toStdString(),
              "OUTRO FORNECEDOR");
    // Letters are not taken; a code that is no supplier is emptied on leaving the field.
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("2a2"));
    // Of "2a2" the letter is dropped while typing and "22" remains. The search for the supplier
    // comes when the focus leaves the field, which is why the next step moves it.
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")).toStdString(), "22");
    d.foca(QStringLiteral("edtdata_inicial"));
    EXPECT_EQ(d.texto(QStringLiteral("edtfornecedor")).toStdString(), "");
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("23"));
    d.foca(QStringLiteral("edtdata_inicial"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")).toStdString(), "OUTRO FORNECEDOR");
    // The supplier narrows the period instead of replacing it: of entries 1 and 2, just the one
    // moved to supplier 23 is left.
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(numerosMostrados().join(QLatin1Char(',')).toStdString(), "2");
}

TEST_F(ValidacaoEntradaTest, F7SelectsEveryRowAndAClickFlipsOne) {
    entrada(1, QString());
    entrada(2, QString());
    entrada(3, QString());
    Driver& d = abreJanela();
    filtra();
    auto* caixa = d.controle<QCheckBox>(QStringLiteral("cbselecionar"));
    // A selected row holds "2" and an unselected one an empty text, so three rows with none
    // selected read ",," and all three selected read "2,2,2".
    const auto marcadas = [&] {
        QStringList l;
        for (int i = 0; i < modelo().rowCount(); ++i) {
            l << modelo().valor(i, "REGISTRO_SELECIONADO").asString();
        }
        return l.join(QLatin1Char(',')).toStdString();
    };
    // "Não" keeps every row and the box as they were.
    d.foca(QStringLiteral("dbdocumento"));
    messages().answers = {false};
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas selecionar todos as Notas Fiscais?")});
    EXPECT_EQ(marcadas(), ",,");
    EXPECT_FALSE(caixa->isChecked());

    messages().answers = {true};
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(marcadas(), "2,2,2");
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_EQ(caixa->text().toStdString(),
              "( F7 ) - Desmarcar Todas as Notas Fiscais Selecionadas");

    // The click takes one row out but leaves the box checked, which matters for the next F7.
    clicaLinha(2);
    EXPECT_EQ(marcadas(), "2,,2");

    messages().answers = {true};
    // What F7 does follows the box and not the rows: with it checked, the question is about
    // unselecting, although entry 2 is already out.
    d.tecla(Qt::Key_F7);
    // Two questions are expected because the messages were last collected after the refused F7 and
    // have piled up since.
    EXPECT_EQ(mensagens().join(QLatin1Char('|')).toStdString(),
              "Confirmação: Desejas selecionar todos as Notas Fiscais?|"
              "Confirmação: Desejas desmarcar todos as Notas Fiscais selecionadas?");
    EXPECT_EQ(marcadas(), ",,");
    EXPECT_EQ(caixa->text().toStdString(), "( F7 ) - Selecionar Todas as Notas Fiscais");

    // Cancelling with nothing selected only reads the list again.
    clicaLinha(1);
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(modelo().rowCount(), 0);
    filtra();
    cancelaSelecionadas();
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_COMPRA ORDER BY NUMERO"))
                  .join(QLatin1Char(','))
                  .toStdString(),
              "Pendente,Pendente,Pendente");
    EXPECT_EQ(modelo().rowCount(), 3);
}

TEST_F(ValidacaoEntradaTest, AbrirDocumentoOpensThePurchaseInvoiceOfTheRow) {
    // The purchase invoice window has to be registered before the action can open it.
    registra_tela_nota_fiscal_compra();
    entrada(7, QString());
    entrada(8, QString());
    abreJanela();
    filtra();
    QString numero;
    // Entry 8 is the second row, so a window opened for the first row would show 7 and be noticed.
    const QStringList abertas =
        comJanelas([&] { aciona(8, "mniabrir_documento"); },
                   {[&](Driver& compra) { numero = compra.texto(QStringLiteral("edtnumero")); }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_nota_fiscal_compra")});
    EXPECT_EQ(numero.toStdString(), "8");
    // Once the purchase invoice is done with, the current title is that of the validation window
    // again.
    EXPECT_EQ(titulo_tela_atual.toStdString(), "Validação dos documentos fiscais de entrada");
}

// Purchase orders 40 (lines by SEQ) and the sales orders 60 and 61 the entries drew on.
class CancelamentoEntradaTest : public ValidacaoEntradaTest {
protected:
    void SetUp() override {
        ValidacaoEntradaTest::SetUp();
        // A fatal failure or a skip in the base SetUp() ends just that function, so without this
        // check the inserts would run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa(
            "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, STATUS) VALUES (1, 40, 'Pendente')");
        // Each text is SEQ, product, quantity ordered and quantity already bought. Product 31 has
        // three lines with 14 bought in all, product 32 two lines with 15.
        const char* linhas_pedido[] = {"1, 31, 10, 6", "2, 31, 10, 5", "3, 31, 10, 3",
                                       "4, 32, 10, 8", "5, 32, 10, 7"};
        for (const char* l : linhas_pedido) {
            executa(
                std::string(
                    "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                    "QUANTIDADE_COMPRADA, ITEM_CANCELADO) VALUES (1, 40, ") +
                l + ", 'Não')");
        }
        for (const char* p : {"60, 'Liberado'", "61, 'Liberado Parcial'", "62, 'Liberado'"}) {
            executa(std::string("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, EMISSAO, "
                                "EMISSAO_CRIPTOGRAFADO) "
                                "VALUES (1, ") +
                    p + ", '2019-05-01', 'X')");
        }
    }
    // `entrada` is the number of the purchase entry that released the item, given as SQL text. It
    // is the link by which a cancellation finds the items to give back.
    void itemVenda(int pedido, int seq, double quantidade, const char* status,
                   const char* entrada) {
        executa(
            "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
            "QUANTIDADE_FATURADA, "
            "VALOR, TOTAL, STATUS, DATA_INCLUSAO, NUMERO_LANCTO_NFE_COMPRA_LIB) VALUES (1, " +
            std::to_string(pedido) + ", " + std::to_string(seq) + ", 31, " +
            std::to_string(quantidade) + ", 0, 1, 1, '" + status + "', '2019-05-01', " + entrada +
            ")");
    }
    // An entry of the order with one line for each (product, quantity, order line).
    void entradaPedido(int numero, const char* status,
                       std::vector<std::tuple<int, double, int>> itens, int pedido = 40) {
        // The entry's header and each of its lines name the purchase order. An order line of 0 in
        // `itens` means that the line names the order but none of its lines.
        entrada(numero, QString(), status, "Compra", ", NUMERO_PEDIDO_COMPRA",
                ", " + std::to_string(pedido));
        int seq = 0;
        for (const auto& [produto, quantidade, item_pedido] : itens) {
            // `seq` is raised in this call and used again by the update below, which must reach
            // the line just stored.
            guardaItem(numero, ++seq, produto, quantidade, 2, status);
            executa("UPDATE MOV_IT_NOTA_FISCAL_COMPRA SET NUMERO_PEDIDO_COMPRA = " +
                    std::to_string(pedido) +
                    ", NUMERO_ITEM_PEDIDO_COMPRA = " + std::to_string(item_pedido) +
                    " WHERE EMPRESA = 1 AND NUMERO = " + std::to_string(numero) +
                    " AND SEQ = " + std::to_string(seq));
        }
    }
    std::string compradas() {
        return linhas(QStringLiteral("SELECT SEQ, QUANTIDADE_COMPRADA FROM MOV_IT_PEDIDO_COMPRA "
                                     "WHERE NUMERO = 40 "
                                     "ORDER BY SEQ"))
            .join(QLatin1Char(' '))
            .toStdString();
    }
    // The orders come first as number|status, then their items as order|item|status|releasing
    // entry, with <null> where no entry is linked.
    std::string vendas() {
        return (linhas(
                    QStringLiteral("SELECT NUMERO, STATUS FROM MOV_PEDIDO_VENDA ORDER BY NUMERO")) +
                linhas(QStringLiteral("SELECT NUMERO, SEQ, STATUS, NUMERO_LANCTO_NFE_COMPRA_LIB "
                                      "FROM MOV_IT_PEDIDO_VENDA "
                                      "ORDER BY NUMERO, SEQ")))
            .join(QLatin1Char(' '))
            .toStdString();
    }
    // The status of the entry, a colon and those of its lines, such as
    // "Cancelada:Cancelada,Cancelada" for two lines. The query sets no order for the lines, which
    // does no harm as long as the expected statuses are all the same.
    std::string situacao(int numero) {
        return linhas(QStringLiteral("SELECT N.STATUS || ':' || LIST(I.STATUS, ',') FROM "
                                     "MOV_NOTA_FISCAL_COMPRA N "
                                     "LEFT JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON I.EMPRESA = "
                                     "N.EMPRESA AND I.NUMERO = N.NUMERO "
                                     "WHERE N.NUMERO = %1 GROUP BY N.STATUS")
                          .arg(numero))
            .join(QLatin1Char(' '))
            .toStdString();
    }
    // Compares the stored stock with the sum of its movements. A cancellation that changed one
    // without the other would break the match.
    void estoqueConfereComMovimentos() {
        for (int produto : {kProduto1, kProduto2}) {
            EXPECT_DOUBLE_EQ(estoque(produto), somaMovimentos(produto)) << produto;
        }
    }
    // A click flips the mark, so each number may be given once and its row has to be unselected
    // before.
    void seleciona(std::initializer_list<int> numeros) {
        for (int n : numeros) {
            clicaLinha(n);
        }
    }
};

// `nome` becomes part of the test's name, so it must be unique and made of letters and digits. The
// last two fields have the forms returned by compradas() and vendas().
struct CasoCancelamento {
    const char* nome;
    const char* status;
    std::vector<std::tuple<int, double, int>> itens;  // product, quantity, order line
    const char* compradas_depois;
    const char* vendas_depois;
};

const char* const kCompradasAntes = "1|6 2|5 3|3 4|8 5|7";
// Order 60: both items released by entry 1; order 61: one by entry 1, one by another entry.
const char* const kVendasAntes =
    "60|Liberado 61|Liberado Parcial 62|Liberado 60|1|Liberado|1 60|2|Liberado|1 "
    "61|1|Liberado|1 61|2|Liberado|99 62|1|Liberado|99";

// The items released by entry 1 go back to pending and lose their link. The order follows what is
// left: 60 has no released item any more and turns pending, while 61 keeps the item of entry 99
// and stays partly released. Order 62 has nothing of entry 1.
const char* const kVendasLiberadas =
    "60|Pendente 61|Liberado Parcial 62|Liberado 60|1|Pendente|<null> "
    "60|2|Pendente|<null> 61|1|Pendente|<null> 61|2|Liberado|99 62|1|Liberado|99";

const CasoCancelamento kCasosCancelamento[] = {
    {"PorLinhaDoPedido",
     "Lançada",
     {{31, 4, 2}, {32, 2, 5}},
     "1|6 2|1 3|3 4|8 5|5",
     kVendasLiberadas},
    // Without an order line: from the highest SEQ of the product, 3 then 5, then 1 of 6.
    {"PelasLinhasDoProduto", "Lançada", {{31, 9, 0}}, "1|5 2|0 3|0 4|8 5|7", kVendasLiberadas},
    // More than the product's lines hold: the remainder is dropped.
    {"SobraDescartada", "Lançada", {{32, 20, 0}}, "1|6 2|5 3|3 4|0 5|0", kVendasLiberadas},
    {"EntradaPendente", "Pendente", {{31, 4, 2}, {32, 20, 0}}, kCompradasAntes, kVendasAntes},
    {"EntradaJaCancelada", "Cancelada", {{31, 4, 2}, {32, 20, 0}}, kCompradasAntes, kVendasAntes},
};

class CancelamentoCasoTest : public CancelamentoEntradaTest,
                             public ::testing::WithParamInterface<CasoCancelamento> {};

TEST_P(CancelamentoCasoTest, CancellingGivesBackOrdersOnlyForALaunchedEntryAndReversesStock) {
    const CasoCancelamento& c = GetParam();
    itemVenda(60, 1, 2, "Liberado", "1");
    itemVenda(60, 2, 3, "Liberado", "1");
    itemVenda(61, 1, 4, "Liberado", "1");
    itemVenda(61, 2, 1, "Liberado", "99");
    itemVenda(62, 1, 5, "Liberado", "99");
    entradaPedido(1, c.status, c.itens);
    ASSERT_EQ(compradas(), kCompradasAntes);
    // Checks the starting point: storing the entry must not have moved the orders itself, or the
    // comparison after the cancellation would prove nothing.
    ASSERT_EQ(vendas(), kVendasAntes);
    estoqueConfereComMovimentos();
    // The sales orders and their lines, with digests as their saves left them.
    std::vector<RegistroHash> pedidos_venda;
    const auto chave = [](const char* c, int v) { return std::pair<QString, QString>(QLatin1String(c), QString::number(v)); };
    for (int n : {60, 61, 62}) {
        pedidos_venda.push_back(registro_hash(QStringLiteral("MOV_PEDIDO_VENDA"), {chave("EMPRESA", 1), chave("NUMERO", n)}));
    }
    for (const auto& [n, seq] : {std::pair{60, 1}, std::pair{60, 2}, std::pair{61, 1}, std::pair{61, 2}, std::pair{62, 1}}) {
        pedidos_venda.push_back(registro_hash(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                                              {chave("EMPRESA", 1), chave("NUMERO", n), chave("SEQ", seq)}));
    }
    // The digests are written once the rows have reached their starting state, so a later change
    // that fails to renew them shows up. Three orders and five items make the eight marks expected
    // below.
    grava_digestos(banco(), pedidos_venda);
    const std::string antes = situacao(1);
    abreJanela();
    filtra();
    seleciona({1});
    cancelaSelecionadas();
    EXPECT_EQ(compradas(), c.compradas_depois);
    EXPECT_EQ(vendas(), c.vendas_depois);
    // Those given back keep digests that hold, as every other does.
    EXPECT_EQ(marcas_digestos(banco(), pedidos_venda), QStringList(8, QStringLiteral("S")));
    // A cancelled entry must come out just as it went in. A pending one is cancelled like a
    // launched one, lines included; the difference between those two is that the pending one gives
    // nothing back to the orders.
    if (std::string(c.status) == "Cancelada") {
        EXPECT_EQ(situacao(1), antes);
    } else {
        EXPECT_EQ(situacao(1),
                  c.itens.size() == 2 ? "Cancelada:Cancelada,Cancelada" : "Cancelada:Cancelada");
    }
    // The stock has to match its movements again after the cancellation, whatever the status the
    // entry started from.
    estoqueConfereComMovimentos();
    // An entry already cancelled is not written again, so it leaves no audit row.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA "
                                             "WHERE NOME_TABELA = 'MOV_NOTA_FISCAL_COMPRA'")),
              QStringList{std::string(c.status) == "Cancelada" ? QStringLiteral("0")
                                                               : QStringLiteral("1")});
    // The list is read again: the entry shows its new status, unselected.
    EXPECT_EQ(modelo().valor(linhaDe(1), "STATUS_NOTA").asString().toStdString(), "Cancelada");
    EXPECT_EQ(modelo().valor(linhaDe(1), "REGISTRO_SELECIONADO").asString().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Casos, CancelamentoCasoTest, ::testing::ValuesIn(kCasosCancelamento),
                         [](const ::testing::TestParamInfo<CasoCancelamento>& i) {
                             return std::string(i.param.nome);
                         });

TEST_F(CancelamentoEntradaTest, AnEntryWhoseApplyFailsLeavesItsOrdersAndTheNextOneStillGoes) {
    itemVenda(60, 1, 2, "Liberado", "1");
    itemVenda(62, 1, 5, "Liberado", "2");
    entradaPedido(1, "Lançada", {{31, 4, 2}, {32, 9, 0}});
    entradaPedido(2, "Lançada", {{31, 1, 1}});
    executa("UPDATE MOV_PEDIDO_VENDA SET STATUS = 'Liberado' WHERE NUMERO = 62");
    executa("CREATE EXCEPTION E_TESTE_CANCELAMENTO 'cancelamento recusado'");
    // The trigger refuses to set the lines of entry 1 to 'Cancelada' and lets those of entry 2
    // pass, so one run holds both a failure and a success.
    executa(
        "CREATE TRIGGER T_TESTE_CANCELAMENTO FOR MOV_IT_NOTA_FISCAL_COMPRA BEFORE UPDATE AS BEGIN "
        "IF (NEW.NUMERO = 1 AND NEW.STATUS = 'Cancelada') THEN EXCEPTION E_TESTE_CANCELAMENTO; "
        "END");
    estoqueConfereComMovimentos();
    abreJanela();
    filtra();
    // The failing entry comes first in the list, which lets the test show that the run goes on
    // after it.
    seleciona({1, 2});
    cancelaSelecionadas();
    const QStringList m = mensagens();
    // At least the confirmation and the error of entry 1 are expected; the exact wording around
    // the database's text is left open.
    ASSERT_GE(m.size(), 2);
    EXPECT_TRUE(m.join(QLatin1Char('|')).contains(QStringLiteral("cancelamento recusado")))
        << m.join(QLatin1Char('|')).toStdString();
    // Entry 1: nothing of it or of its orders changed.
    EXPECT_EQ(situacao(1), "Lançada:Lançada,Lançada");
    EXPECT_EQ(compradas(), "1|5 2|5 3|3 4|8 5|7");
    // Order 62 turns pending because its one item was released by entry 2. Order 60, which depends
    // on entry 1, keeps its status and its link.
    EXPECT_EQ(vendas(),
              "60|Liberado 61|Liberado Parcial 62|Pendente 60|1|Liberado|1 62|1|Pendente|<null>");
    // Entry 2 went.
    EXPECT_EQ(situacao(2), "Cancelada:Cancelada");
    // The match must hold with one entry rolled back and the other cancelled, so the failed one
    // may not leave a stock movement or a changed balance behind on its own.
    estoqueConfereComMovimentos();
}

}  // namespace
}  // namespace zx::test

namespace zx::test {
namespace {

TEST_F(ValidacaoEntradaTest, TheWindowStaysOnlyForAUserWhoMayConsultIt) {
    // The helper gets a function that builds the window, not a finished one, so it decides itself
    // when to create it. This test therefore uses neither abreJanela() nor the driver.
    confereDireitosAoMostrar(QStringLiteral("frmmov_validacao_documento_fiscal_entrada"), [] {
        return std::make_unique<Tfrmmov_validacao_documento_fiscal_entrada>();
    });
}

}  // namespace
}  // namespace zx::test
