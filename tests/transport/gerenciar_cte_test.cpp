// The CT-e management window against the authority simulator: the list and its keys, the send
// run, the situation query, cancellation, voiding, the DACTE PDF and the stored XML.

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "../fiscal/cte/cte_exemplo.h"
#include "../fiscal/layouts/layouts_fixtures.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/xml/datahora.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/net/simulador_teste.h"
#include "platform/report/preview_window.h"
#include "platform/report/printer_output.h"
#include "common/envio_email.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/espera_alheia.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte_gerenciar_cte.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QColor>

#include <fstream>

namespace zx::test {
namespace {

using fiscal::componentes_fiscais;
namespace cte = fiscal::cte;

// Drives the real management window through a Driver while the simulator plays the authority. A
// test usually calls inicia(), seeds rows with conhecimento(), opens janela(), queues answers in
// messages().answers, clicks, and then compares mensagens(), the list and the database row. The
// component returned by componentes_fiscais() is shared by the seeding helpers and the window, so
// helpers that fill its document or event list clear it first. Tests that never reach the
// authority skip inicia() and insert their rows directly.
class GerenciarCTeTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_transporte();
        // Person 1 is the recipient that conhecimento() writes into its rows, and its address is
        // the one the mail test expects to find at the SMTP server.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
                "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA, EMAIL) VALUES (1, '1', '1', '1', "
                "'DESTINO PR LTDA', '2', '1', 'destino@exemplo.com.br')");
        // Reading the messages also clears them, so the positions a test checks later, such as
        // m[0] for the question, count from its own first action.
        mensagens();
    }

    // The hooks are globals that outlive the test, and some hold lambdas capturing its locals by
    // reference. Leaving one set would let the next test call into destroyed variables.
    void TearDown() override {
        abridor_arquivo_desktop = nullptr;
        mostra_navegador = nullptr;
        sonda_conexao_internet = nullptr;
        arquivo_ca_email.clear();
        envio_email_lote = false;
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        // The fiscal environment and the simulator end here, before the base class tears down,
        // instead of waiting for the fixture's destructor. Both pointers are null when the test
        // never called inicia(), and reset() accepts that.
        ambiente.reset();
        sim.reset();
        JanelaTest::TearDown();
    }

    // The simulator on loopback and the company issuing CT-e in homologation with the test
    // certificate, its component pointed at the simulator.
    void inicia(std::vector<std::string> extras = {}) {
        // Extra arguments go after the schema folders. A test passes its fault this way, for
        // example {"--falha", "CteRecepcaoEvento=http503:50"}, and the simulator starts with it
        // already in force.
        std::vector<std::string> a{"--schemas-cte", pastaSchemas("cte-3.00a"), "--schemas-cte-dist", pastaSchemas("cte-3.00")};
        a.insert(a.end(), extras.begin(), extras.end());
        sim = std::make_unique<net::teste::Simulador>(a);
        ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the components are installed and configured below. The simulator must
        // already exist because its URL goes into the file.
        std::ofstream((ambiente->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << servicos_cte_teste(sim->Url("/ws/"));
        // The web services are given the simulator's own CA file in place of the configured one.
        ambiente->ajuste(QStringLiteral("WebServices/ArquivoCA"), QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        // The order matters from here on: the company row is changed, the session is loaded again,
        // and only then is the component configured. Configuring first would work from the company
        // data of the earlier session. The CNPJ has the same digits as the one cancelaFora() puts
        // in its event.
        executa("UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_CTE = 'Homologação', "
                "CERTIFICADO_DIGITAL_CTE = '" + ambiente->serie_empresa + "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        fiscal::configura_componente_cte();
        // The wait between receipt queries is replaced by a function that returns at once, so a
        // send does not pause the test.
        componentes_fiscais().ZxCTe.WebServices().Retorno->Espera = [](unsigned) {};
        componentes_fiscais().ZxCTe.Configuracoes().WebServices().DefineTimeOut(60000);
        mensagens();
    }

    // A CT-e of `status` numbered `numero`, its signed XML written by the engine in the CT-e
    // folder (none for "CTE Pendente"); its key.
    QString conhecimento(int numero, const QString& status, int lote = 1) {
        // Stays empty for a pending CT-e, which makes the file name column NULL below and gives
        // the caller an empty key.
        QString chave;
        if (status != QLatin1String("CTE Pendente")) {
            cte::TZxCTe& c = componentes_fiscais().ZxCTe;
            fiscal::configura_componente_cte();
            // The component's list is shared and keeps what an earlier call left, so it is emptied
            // to leave this CT-e as its sole document.
            c.Conhecimentos.Clear();
            cte::Conhecimento& doc = c.Conhecimentos.Adiciona();
            // Number and code both follow `numero`, so rows of one test get different keys: 7
            // gives nCT 7 and cCT 30000007. The example's signature and supplement are replaced by
            // empty ones because they belong to the content before these changes; Assina() then
            // signs the new content.
            auto exemplo = cte::CTeExemplo(2);
            exemplo->ide.nCT = numero;
            exemplo->ide.cCT = 30000000 + numero;
            exemplo->ide.tpAmb = fiscal::taHomologacao;
            exemplo->signature = fiscal::TSignature();
            exemplo->infCTeSupl = cte::TinfCTeSupl();
            doc.CTe = std::move(*exemplo);
            doc.Assina();
            // The key is read after signing, when the document has its final content.
            chave = QString::fromStdString(doc.NumID());
            // The file name is the key plus "-cte.xml", the same text the insert stores in
            // IDENTIFICACAO_ARQUIVO_XML_CTE. The two must stay equal, since that column is what
            // ties the row to its file.
            QFile f(fiscal::pasta_documentos_cte() + QLatin1Char('/') + chave + QStringLiteral("-cte.xml"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The QFile closes at the end of this block, so the XML is complete on disk before the
            // row that names it exists.
            f.write(QByteArray::fromStdString(doc.XMLAssinado));
        }
        // Number 4 gets an issue date four days ago and a total of 400. Higher numbers therefore
        // have older dates, which lets the list tests tell an order by number from an order by
        // date.
        executa(QStringLiteral("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, DESTINATARIO, "
                               "NOME_DESTINATARIO, FONE_DESTINATARIO, NUMERO_LOTE_CTE, IDENTIFICACAO_ARQUIVO_XML_CTE, TOTAL) "
                               "VALUES (1, 1, %1, '%2', '%3', 1, 'DESTINO PR LTDA', '(41) 3333-4444', %4, %5, %6)")
                    .arg(numero)
                    .arg(QDate::currentDate().addDays(-numero).toString(Qt::ISODate), status)
                    .arg(lote)
                    .arg(chave.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + chave + QStringLiteral("-cte.xml'"))
                    .arg(100 * numero)
                    .toStdString());
        return chave;
    }

    // The CT-e sent by the component itself, as a workstation whose reply never came back.
    void autorizaFora(const QString& chave) {
        // Loads the signed file that conhecimento() wrote, so that call must come first and must
        // not be for a pending CT-e. The database row is left alone: the authority knows the key
        // as authorised while the row keeps the status it was seeded with.
        cte::TZxCTe& c = componentes_fiscais().ZxCTe;
        c.Conhecimentos.Clear();
        c.Conhecimentos.CarregaArquivo((fiscal::pasta_documentos_cte() + QLatin1Char('/') + chave + QStringLiteral("-cte.xml")).toStdString());
        // An ASSERT in a helper ends the helper only. The calling test goes on, already marked as
        // failed.
        ASSERT_TRUE(c.EnviaLoteNumero(900, false, false));
        // Status 100 means the use of the CT-e was authorised. An accepted batch alone does not
        // prove that, so the document's own protocol is checked.
        ASSERT_EQ(c.Conhecimentos.ObtemItem(0).CTe.procCTe.cStat, 100);
    }

    void cancelaFora(const QString& chave) {
        // Registers a cancellation at the authority without going through the window or touching
        // the row. The key must already be authorised there, which is why the test calls
        // autorizaFora() before it.
        cte::TZxCTe& c = componentes_fiscais().ZxCTe;
        cte::TEventoCTe& lote = c.EventoCTe();
        // Events of an earlier call would be sent again with this one, so the list is emptied
        // before the new event is added.
        lote.Evento.clear();
        lote.Evento.emplace_back();
        cte::TInfEventoCTe& e = lote.Evento.back().InfEvento;
        e.chCTe = chave.toStdString();
        e.CNPJ = "11222333000181";
        e.dhEvento = fiscal::CodificaDataHora(2024, 3, 15, 10, 0, 0);
        e.tpEvento = fiscal::tevCancelamento;
        e.nSeqEvento = 1;
        e.tpAmb = fiscal::taHomologacao;
        // The layout wants a reason of at least 15 characters; this one has 26.
        e.detEvento.xJust = "CANCELADO EM OUTRA ESTACAO";
        ASSERT_TRUE(c.EnviaEvento(1));
    }

    // The screen is found by name, which works because SetUp registered the transport screens.
    // Processing events after show() lets the window load its first list before the test looks at
    // it. The caller owns the window and must keep it alive longer than the Driver, which receives
    // a plain pointer.
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(QStringLiteral("frmmov_conhecimento_transporte_gerenciar_cte"));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // Gives one string for each matching row, with columns joined by "|" and NULL written as
    // "<null>", for example "CTE Gerada|<null>". `colunas` is pasted into the SELECT, so
    // expressions such as CHAR_LENGTH(...) work too. The search is by number alone, so a test must
    // not reuse a number.
    QStringList linha(int numero, const char* colunas) {
        return linhas(QStringLiteral("SELECT %1 FROM MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = %2").arg(QLatin1String(colunas)).arg(numero));
    }

    // The listed CT-e sent, no printing after; what was shown is cleared.
    static QStringList enviaPelaJanela(Driver& d) {
        // The first answer accepts the send question and the second declines to print. The
        // returned list holds the question first, then any problem notices, then the closing
        // question.
        messages().answers = {true, false};
        d.clica(QStringLiteral("btnenviar"));
        return mensagens();
    }

    // Column 1 of the grid holds the number, so the result shows both which rows are listed and
    // their order.
    static QStringList listados(Driver& d) {
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbconhecimento_transporte")), 1);
    }

    // Makes the row current by position in the grid, not by CT-e number, so the result depends on
    // the present sort order.
    static void escolhe(Driver& d, int linha_grade) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbconhecimento_transporte"));
        g->setCurrentIndex(g->model()->index(linha_grade, 0));
    }

    // Builds the step that fills in and confirms the reason dialog, to be handed to comJanelas().
    // The text is captured by value because the step runs after this function has returned.
    static std::function<void(Driver&)> motivo(const QString& texto) {
        return [texto](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), texto);
            p.clica(QStringLiteral("btnok"));
        };
    }

    // Returns an empty string for a valid document and the output of xmllint otherwise. Comparing
    // the result with "" makes a failed test print the validator's own explanation.
    std::string invalidoPeloSchema(const QString& xml, const char* xsd) {
        QTemporaryDir dir;
        const std::string arquivo = dir.path().toStdString() + "/doc.xml";
        // Written through a temporary stream, which closes the file before xmllint opens it. The
        // folder and the file disappear when the function returns.
        std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
        std::string saida;
        const int r = crypto::teste::Executa("xmllint", {"--noout", "--schema", pastaSchemas("cte-3.00a") + "/" + xsd, arquivo}, saida);
        return r == 0 ? std::string() : saida;
    }

    // Null until inicia() runs. The simulator remembers what it authorised during one test, and a
    // new one starts empty for the next.
    std::unique_ptr<net::teste::Simulador> sim;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
};

// F8 on show; the send run sends each CT-e of the list in a call of its own, stores receipt,
// protocol and processed file by key (a row changed meanwhile by another user included), and
// goes on past a rejection; the list then shows the authorised ones.
TEST_F(GerenciarCTeTest, TheSendRunAuthorisesEachRowAndGoesOnPastARejection) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    conhecimento(1, QStringLiteral("CTE Gerada"));
    const QString duplicado = conhecimento(2, QStringLiteral("CTE Gerada"));
    conhecimento(3, QStringLiteral("CTE Gerada"));
    // The only row in batch 2. Being the highest number it is listed first and is the selected
    // one, so the send question must name batch 2 although the other rows are in batch 1.
    conhecimento(4, QStringLiteral("CTE Gerada"), 2);
    conhecimento(5, QStringLiteral("CTE Pendente"));
    // The authority already knows this key, so the window's send of number 2 is refused as a
    // duplicate. It sits in the middle of the list, which shows that the run continues to the rows
    // after it.
    autorizaFora(duplicado);
    auto j = janela();
    Driver d(j.get());
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_gerada"))->isChecked());
    // Newest series and number first.
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    // Another workstation changes a listed row after the list was read.
    executa("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET NOME_DESTINATARIO = 'OUTRO NOME' WHERE NUMERO = 3");
    // One answer for the send question and one for the print question.
    messages().answers = {true, false};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(QLatin1Char('\n')).toStdString();
    // The question names the selected row's batch; every listed row goes, under its own.
    EXPECT_EQ(m[0], QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) Conhecimento(s) de Transporte do Lote Nº 2 ?"));
    EXPECT_EQ(m[1], QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Enviar o Conhecimento de Transporte Nº 2. "
                                   "Verifique...\r\rMotivo..: Rejeição: Duplicidade de CT-e"));
    EXPECT_EQ(m[2], QStringLiteral("Confirmação: Envio concluído. Deseja imprimir os Conhecimentos de Transporte enviados?"));
    // The three rows around the rejected one must each hold a 15 digit receipt, a 15 digit
    // protocol and a processed file that passes the schema. Row 3 is among them although its data
    // changed after the list was read.
    for (const int n : {1, 3, 4}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(linha(n, "STATUS, CHAR_LENGTH(NUMERO_RECIBO_CTE), CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"),
                  QStringList{QStringLiteral("CTE Autorizada|15|15")});
        const QStringList xml = linha(n, "ARQUIVO_XML_CTE");
        ASSERT_EQ(xml.size(), 1);
        EXPECT_EQ(invalidoPeloSchema(xml[0], "procCTe_v3.00.xsd"), "");
    }
    // A rejected row keeps its status and gets no protocol, so it can still be sent or queried
    // later.
    EXPECT_EQ(linha(2, "STATUS, PROTOCOLO_ENVIO_CTE"), QStringList{QStringLiteral("CTE Gerada|<null>")});
    // Storing the answer must not write back the values read with the list, or the other user's
    // change would be lost.
    EXPECT_EQ(linha(3, "NOME_DESTINATARIO"), QStringList{QStringLiteral("OUTRO NOME")});
    // The run leaves the window on the authorised filter, which is why number 2 is missing from
    // the list below.
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1")}));
}

// Other workstations send the generated CT-e of the same list at the same time: one holds a
// row (its send claimed it) and another stored a row as authorised after the list was read. The
// send leaves both to them at once, without a word and without the authority hearing of either
// from here, and sends and stores the others.
TEST_F(GerenciarCTeTest, ASendLeavesTheRowsOtherWorkstationsHoldOrAuthorisedSinceTheListWasRead) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    QStringList chaves;
    // The keys are kept in number order, 1 to 4, because the authority is asked about them in that
    // order at the end.
    for (int n = 1; n <= 4; ++n) {
        chaves << conhecimento(n, QStringLiteral("CTE Gerada"));
    }
    auto j = janela();
    Driver d(j.get());
    ASSERT_EQ(listados(d), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));

    // A second connection stands for the other workstations. It acts after the window has read its
    // list, so the window still shows all four rows as generated.
    db::Connection outra(banco().params());
    outra.connect();
    outra.execute("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET STATUS = 'CTE Autorizada', PROTOCOLO_ENVIO_CTE = "
                  "'135240000009999' WHERE NUMERO = 3");
    // This transaction stays open during the send, and that is what keeps row 2 held.
    db::Transaction envio(outra);
    envio.start();
    // Setting the column to itself changes no data but still makes the transaction hold the
    // record, so a send that tries to claim row 2 meets a conflict.
    db::Statement(outra, "UPDATE MOV_CONHECIMENTO_TRANSPORTE SET NUMERO_LOTE_CTE = NUMERO_LOTE_CTE WHERE NUMERO = 2",
                  &envio)
        .execute();
    // Were the send to wait for the held row, the other workstation would let it go.
    // A claim running two seconds is waiting: one that fails at once never runs that long.
    EsperaAlheia espera(outra, envio, {"MOV_CONHECIMENTO_TRANSPORTE", "WITH LOCK"}, 2000);
    // The send runs while the watcher looks for a claim on the table that is waiting. Without the
    // watcher, a send that waited for row 2 would hang the test, since nothing else would end the
    // holding transaction.
    const QStringList m = enviaPelaJanela(d);
    // The watcher is stopped before its result is read.
    espera.termina();
    EXPECT_FALSE(espera.viuEspera());
    EXPECT_EQ(m, (QStringList{QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) Conhecimento(s) de Transporte do "
                                             "Lote Nº 1 ?"),
                              QStringLiteral("Confirmação: Envio concluído. Deseja imprimir os Conhecimentos de Transporte "
                                             "enviados?")}))
        << m.join(QStringLiteral(" || ")).toStdString();
    // New protocols differ between runs, so "|135", twelve digits and "|15" at the end of a line
    // become "|protocolo|15". Row 3 ends in "|0" because it has no receipt, so the pattern passes
    // it by and its protocol 135240000009999 is compared literally, which proves the send did not
    // overwrite it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, COALESCE(PROTOCOLO_ENVIO_CTE, ''), "
                                    "CHAR_LENGTH(COALESCE(NUMERO_RECIBO_CTE, '')) FROM MOV_CONHECIMENTO_TRANSPORTE "
                                    "ORDER BY NUMERO"))
                  .replaceInStrings(QRegularExpression(QStringLiteral("\\|135\\d{12}\\|15$")), QStringLiteral("|protocolo|15")),
              (QStringList{QStringLiteral("1|CTE Autorizada|protocolo|15"), QStringLiteral("2|CTE Gerada||0"),
                           QStringLiteral("3|CTE Autorizada|135240000009999|0"),
                           QStringLiteral("4|CTE Autorizada|protocolo|15")}));
    // The authority is asked directly, because the database cannot show whether a request was
    // made. Row 3 answers 217 even though its row says authorised: that status was written
    // straight into the table and this simulator never received the CT-e.
    std::vector<int> na_autoridade;
    for (const QString& ch : chaves) {
        componentes_fiscais().ZxCTe.ConsultaSituacao(ch.toStdString());
        na_autoridade.push_back(componentes_fiscais().ZxCTe.WebServices().Consulta->cStat);
    }
    EXPECT_EQ(na_autoridade, (std::vector<int>{100, 217, 217, 100})) << "217: the authority does not know it";
}

// A row deleted by another user while the authority authorised it: the write finds nothing
// and says so in an error box, never as a success.
TEST_F(GerenciarCTeTest, AnAnswerForARowDeletedMeanwhileIsReported) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    conhecimento(4, QStringLiteral("CTE Gerada"));
    auto j = janela();
    Driver d(j.get());
    // Deleted after the window has read its list, so the row is still offered for sending and the
    // authority does authorise it.
    executa("DELETE FROM MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = 4");
    const QStringList m = enviaPelaJanela(d);
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    // The end of the text is compared and the "Atenção:" prefix is then ruled out, which separates
    // the error box from an ordinary notice.
    EXPECT_TRUE(m[1].endsWith(QStringLiteral("O Documento Nº 4 não foi encontrado para gravar a resposta da autoridade. "
                                             "Verifique...")))
        << m[1].toStdString();
    EXPECT_FALSE(m[1].startsWith(QStringLiteral("Atenção:")));
}

// A reply lost after the authority authorised: the row stays generated, and "Consultar" stores
// the authorisation and the processed file as a send does.
TEST_F(GerenciarCTeTest, AQueryAfterALostReplyAuthorisesTheRow) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    // The fault is on the receipt query, not on the sending of the batch. The authority therefore
    // has the CT-e while the window never learns the result.
    inicia({"--falha", "CteRetRecepcao=reset:50"});
    conhecimento(3, QStringLiteral("CTE Gerada"));
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    // Position 0 is the send question. value(1) gives an empty string when there is no second
    // message, so the check fails instead of reading past the end.
    EXPECT_TRUE(mensagens().value(1).startsWith(
        QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Enviar o Conhecimento de Transporte Nº 3. Verifique...")))
        << mensagens().join(QLatin1Char('\n')).toStdString();
    // With no answer to store, the row must not be marked as authorised.
    EXPECT_EQ(linha(3, "STATUS"), QStringList{QStringLiteral("CTE Gerada")});
    // The row is still a generated one, so the generated filter is chosen again to have it listed
    // and selected for the query.
    d.tecla(Qt::Key_F8);
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Realmente Consultar o Conhecimento de Transporte ?"),
                                        QStringLiteral("Atenção: O Conhecimento de Transporte Nº 3 foi Autorizada com Sucesso. "
                                                       "Verifique...\r\rRetorno da Resposta..: Autorizado o uso do CT-e")}));
    EXPECT_EQ(linha(3, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"), QStringList{QStringLiteral("CTE Autorizada|15")});
    // The query has to store the complete processed document, not just the new status, so the
    // stored XML is checked against the same schema as after a send.
    const QStringList xml = linha(3, "ARQUIVO_XML_CTE");
    ASSERT_EQ(xml.size(), 1);
    EXPECT_EQ(invalidoPeloSchema(xml[0], "procCTe_v3.00.xsd"), "");
}

// A CT-e cancelled at the authority but authorised here becomes "CTE Cancelada" by the query,
// with the cancellation's protocol.
TEST_F(GerenciarCTeTest, AQueryAnswering101CancelsTheRow) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    // The row is only seeded as authorised. The next two calls bring the authority to the state
    // "authorised, then cancelled", and they must run in that order.
    const QString chave = conhecimento(6, QStringLiteral("CTE Autorizada"));
    autorizaFora(chave);
    cancelaFora(chave);
    auto j = janela();
    Driver d(j.get());
    // The window opens on the generated filter, where an authorised row does not appear.
    d.tecla(Qt::Key_F10);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("6")});
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Conhecimento de Transporte Nº 6.\r\rMotivo..: Cancelamento de CT-e homologado"));
    // The protocol goes into the cancellation column, separate from the one that holds the
    // authorisation's protocol.
    EXPECT_EQ(linha(6, "STATUS, CHAR_LENGTH(PROTOCOLO_CANCELAMENTO_CTE)"), QStringList{QStringLiteral("CTE Cancelada|15")});
}

// Cancellation wants 15 characters after trimming; the event registered is valid.
TEST_F(GerenciarCTeTest, CancellationNeedsFifteenCharacters) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    conhecimento(2, QStringLiteral("CTE Gerada"));
    auto j = janela();
    Driver d(j.get());
    // Sending through the window makes the CT-e authorised both in the row and at the authority,
    // and leaves it listed on the authorised filter, ready for the cancel button.
    enviaPelaJanela(d);
    ASSERT_EQ(linha(2, "STATUS"), QStringList{QStringLiteral("CTE Autorizada")});
    messages().answers = {true};
    // The text has 19 characters with its blanks but 14 once trimmed, so a length check made
    // before trimming would wrongly accept it.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {motivo(QStringLiteral("  DESISTENCIA AB   "))});
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: O Motivo do Cancelamento do CTe deve conter no Mínimo 15 Caracteres. Verifique..."));
    EXPECT_EQ(linha(2, "STATUS"), QStringList{QStringLiteral("CTE Autorizada")});

    messages().answers = {true};
    // Exactly 15 characters, the smallest length accepted. The accent shows that characters are
    // counted, not bytes, and the stored reason comes out in capitals without accents.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {motivo(QStringLiteral("Desistência ABC"))});
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Conhecimento de Transporte Nº 2 Cancelada com Sucesso. Verifique..."));
    EXPECT_EQ(linha(2, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_CANCELAMENTO_CTE)"),
              QStringList{QStringLiteral("CTE Cancelada|DESISTENCIA ABC|15")});
    // A single event is expected here, the accepted cancellation. What is checked against the
    // schema is the processed event, with the authority's result in it.
    const auto& eventos = componentes_fiscais().ZxCTe.EventoCTe().Evento;
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(invalidoPeloSchema(QString::fromStdString(eventos[0].RetInfEvento.XML), "procEventoCTe_v3.00.xsd"), "");
}

// A cancellation whose request never reached the service has no event result: the error's
// own text is the reason, and the row stays authorised.
TEST_F(GerenciarCTeTest, ACancellationWithoutEventResultShowsTheError) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    // Only the event service fails, so the CT-e can still be authorised normally before the
    // cancellation is tried.
    inicia({"--falha", "CteRecepcaoEvento=http503:50"});
    conhecimento(2, QStringLiteral("CTE Gerada"));
    auto j = janela();
    Driver d(j.get());
    enviaPelaJanela(d);
    ASSERT_EQ(linha(2, "STATUS"), QStringList{QStringLiteral("CTE Autorizada")});
    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, {motivo(QStringLiteral("Desistência do cliente"))});
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    // The fixed beginning is compared exactly. The reason after it is the error's own wording, so
    // the test asks only that it is not empty.
    const QString inicio = QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Cancelar o Conhecimento de Transporte Nº 2. "
                                          "Verifique...\r\rMotivo..: ");
    EXPECT_TRUE(m[1].startsWith(inicio)) << m[1].toStdString();
    EXPECT_GT(m[1].size(), inicio.size());
    // Neither the status nor the protocol column may show a cancellation that the authority did
    // not confirm.
    EXPECT_EQ(linha(2, "STATUS, PROTOCOLO_CANCELAMENTO_CTE"), QStringList{QStringLiteral("CTE Autorizada|<null>")});
}

// Title clicks sort the list (the phone's title keeps the order) and the order survives a
// refresh; a double click opens the issuance window by name with the row's series and number.
TEST_F(GerenciarCTeTest, OrderByTitleAndDoubleClick) {
    // The totals do not follow the numbers: 21 has 300, 22 has 100 and 23 has 200. An order by
    // total therefore gives 22, 23, 21, which cannot be mistaken for an order by number in either
    // direction.
    for (const auto& [n, total] : {std::pair{21, 300}, {22, 100}, {23, 200}}) {
        executa(QStringLiteral("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, TOTAL) VALUES "
                               "(1, 1, %1, '2024-03-15', 'CTE Autorizada', %2)")
                    .arg(n)
                    .arg(total)
                    .toStdString());
    }
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F10);
    auto* g = d.controle<QTableView>(QStringLiteral("dbconhecimento_transporte"));
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("23"), QStringLiteral("22"), QStringLiteral("21")}));
    // The header's signal is emitted directly, so no mouse position is needed. Column 6 is the
    // total, sorted from lowest to highest.
    Q_EMIT g->horizontalHeader()->sectionClicked(6);
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("21")}));
    // The title of the sorting column is shown in blue.
    EXPECT_EQ(g->model()->headerData(6, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // Column 5 is the phone, whose title must leave the order by total as it is. F10 then reads
    // the list again, and that must not bring back the order by number.
    Q_EMIT g->horizontalHeader()->sectionClicked(5);
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("21")}));

    // Selects the row and then emits the double click signal on it, as a mouse would do. The row
    // is a grid position, so under the order by total position 1 is number 23.
    const auto duplo = [&](int linha_grade) {
        escolhe(d, linha_grade);
        Q_EMIT g->doubleClicked(g->model()->index(linha_grade, 1));
        QCoreApplication::processEvents();
    };
    // The issuance window itself opens on the CT-e of the row.
    mensagens();
    QString mostrado;
    // The step given to comJanelas() runs while the issuance window is open and copies the number
    // it shows. The names of the windows that opened are returned.
    const QStringList abertas = comJanelas([&] { duplo(1); }, {[&mostrado](Driver& w) { mostrado = w.texto(QStringLiteral("edtnumero")); }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmmov_conhecimento_transporte")});
    EXPECT_EQ(mostrado, QStringLiteral("23"));
    EXPECT_EQ(mensagens(), QStringList());
    QStringList abertos;
    // The real window is replaced by a stub that notes the global series and number at the moment
    // it is created, which is how the manager passes the CT-e on. They must be set before the
    // screen is created.
    registerScreen(QStringLiteral("frmmov_conhecimento_transporte"), [&](QWidget* pai) {
        abertos << serie_documento + QLatin1Char('/') + QString::number(numero_documento);
        auto dialogo = std::make_unique<QDialog>(pai);
        QDialog* p = dialogo.get();
        // Closes the stub as soon as its event loop runs; otherwise a modal opening would never
        // return. With the dialog as context, the timer is dropped if the dialog is destroyed
        // first.
        QTimer::singleShot(0, p, [p] { p->reject(); });
        return dialogo;
    });
    duplo(1);
    // The stub captures a local by reference, so it must be unregistered before the test ends.
    // SetUp registers the transport screens again for the next test.
    unregisterScreen(QStringLiteral("frmmov_conhecimento_transporte"));
    EXPECT_EQ(abertos, QStringList{QStringLiteral("1/23")});
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerenciamento dos Conhecimentos de Transporte Eletrônico"));
}

// Voiding a pending CT-e, which never had a file: model 57, its number as first and last,
// the current year.
TEST_F(GerenciarCTeTest, VoidingAPendingNumberNeedsNoFile) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    // A pending CT-e gets no XML and a NULL file name, so voiding can rely only on the row's own
    // data.
    conhecimento(8, QStringLiteral("CTE Pendente"));
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F7);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("8")});
    messages().answers = {true};
    comJanelas([&] { d.clica(QStringLiteral("btninutilizar")); }, {motivo(QStringLiteral("Numeração pulada na emissão"))});
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Conhecimento de Transporte Nº 8 Inutilizada com Sucesso. Verifique..."));
    // The reason is stored in capitals without accents, in the same column a cancellation uses,
    // while the protocol has a column of its own.
    EXPECT_EQ(linha(8, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_INUTILIZACAO_CTE)"),
              QStringList{QStringLiteral("CTE Inutilizada|NUMERACAO PULADA NA EMISSAO|15")});
    // The processed voiding request is taken from the component, where the last call left it, and
    // not from the row.
    const QString proc = QString::fromStdString(componentes_fiscais().ZxCTe.WebServices().Inutilizacao->XMLProcInut);
    EXPECT_EQ(invalidoPeloSchema(proc, "procInutCTe_v3.00.xsd"), "");
    for (const QString& parte : {QStringLiteral("<mod>57</mod>"), QStringLiteral("<nCTIni>8</nCTIni>"),
                                 QStringLiteral("<nCTFin>8</nCTFin>"),
                                 QStringLiteral("<ano>%1</ano>").arg(QDate::currentDate().toString(QStringLiteral("yy")))}) {
        EXPECT_TRUE(proc.contains(parte)) << parte.toStdString();
    }
}

// Each action refuses a status it does not take and an empty list, focusing the list; F10
// selects the authorised filter and is consumed.
TEST_F(GerenciarCTeTest, StatusRefusalsAndEmptyLists) {
    // One refusal: the key that picks the filter, the button to click, and the one message
    // expected.
    struct Caso {
        int tecla;
        const char* botao;
        const char* mensagem;
    };
    // No CT-e inserted below has the status that F9 lists, so each action meets an empty list.
    static const Caso kVazias[] = {
        {Qt::Key_F9, "btnenviar", "Atenção: Não Existem Conhecimentos de Transporte a serem Enviados. Verifique..."},
        {Qt::Key_F9, "btnconsultar", "Atenção: Não Existem Conhecimento(s) de Transporte a serem Consultados. Verifique..."},
        {Qt::Key_F9, "btncancelar", "Atenção: Não Existem Conhecimento(s) de Transporte a serem Cancelados. Verifique..."},
        {Qt::Key_F9, "btninutilizar", "Atenção: Não Existem Conhecimento(s) de Transporte a serem Inutilizados. Verifique..."},
    };
    // Each key brings up the one row whose status the action refuses: F7 the pending 11, F8 the
    // generated 12 and F11 the cancelled 13.
    static const Caso kRecusas[] = {
        {Qt::Key_F7, "btnenviar",
         "Atenção: Conhecimento de Transporte com Status \"CTE Pendente\". Somente é Possível Enviar Conhecimentos de "
         "Transporte com Status \"CTE Gerada\"."},
        {Qt::Key_F7, "btnconsultar",
         "Atenção: Conhecimento de Transporte com Status \"CTE Pendente\". Impossível Consultar o Conhecimento de Transporte"},
        {Qt::Key_F8, "btncancelar",
         "Atenção: Conhecimento de Transporte com Status \"CTE Gerada\". Somente é Possível Cancelar Conhecimento de "
         "Transporte com Status \"CTE Autorizada\"."},
        {Qt::Key_F11, "btninutilizar",
         "Atenção: Conhecimento de Transporte com Status \"CTE Cancelada\". Somente é Possível Inutilizar Conhecimento de "
         "Transporte com Status \"CTE Pendente\" ou \"CTE Gerada\"."},
    };
    executa("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, TOTAL) VALUES "
            "(1, 1, 11, '2024-03-15', 'CTE Pendente', 10)");
    executa("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, TOTAL) VALUES "
            "(1, 1, 12, '2024-03-15', 'CTE Gerada', 10)");
    executa("INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, TOTAL) VALUES "
            "(1, 1, 13, '2024-03-15', 'CTE Cancelada', 10)");
    auto j = janela();
    Driver d(j.get());
    // The loop takes pointers to both arrays, which have the same type only while the arrays have
    // equal length. Adding a case to one table alone stops this from compiling.
    for (const auto* tabela : {&kVazias, &kRecusas}) {
        for (const Caso& c : *tabela) {
            SCOPED_TRACE(c.botao);
            d.tecla(c.tecla);
            // Clears whatever changing the filter may have shown, so the comparison below sees the
            // button's message alone.
            mensagens();
            // The actions are called whatever the button state: their own checks answer.
            auto* b = d.controle<QPushButton>(QString::fromLatin1(c.botao));
            b->setEnabled(true);
            d.clica(QString::fromLatin1(c.botao));
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(d.focado(), QStringLiteral("dbconhecimento_transporte"));
        }
    }
    // The button states of each filter.
    struct Estado {
        // A filter key and the names of the buttons it leaves enabled, separated by blanks.
        int tecla;
        const char* ligados;
    };
    static const Estado kEstados[] = {
        {Qt::Key_F7, "btninutilizar"},
        {Qt::Key_F8, "btnenviar btninutilizar btnconsultar"},
        {Qt::Key_F9, "btnconsultar"},
        {Qt::Key_F10, "btnimprimir btnvisualizar btnenviar_email btncancelar btnconsultar"},
        {Qt::Key_F11, "btnconsultar"},
        {Qt::Key_F12, "btnconsultar"},
    };
    // Pressing the filter key sets the buttons anew, which also undoes the setEnabled(true) of the
    // loop above. Enabled names are gathered in the order of the inner list and joined, so the
    // strings in kEstados must follow that order: F8 gives "btnenviar btninutilizar btnconsultar".
    for (const Estado& e : kEstados) {
        SCOPED_TRACE(e.ligados);
        d.tecla(e.tecla);
        QStringList ligados;
        for (const char* b : {"btnenviar", "btnimprimir", "btnvisualizar", "btnenviar_email", "btncancelar", "btninutilizar",
                              "btnconsultar"}) {
            if (d.habilitado(QString::fromLatin1(b))) {
                ligados << QString::fromLatin1(b);
            }
        }
        EXPECT_EQ(ligados.join(QLatin1Char(' ')), QString::fromLatin1(e.ligados));
        // Viewing the XML stays possible under all six filters, so this button is checked apart
        // from the table.
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnvisualizar_xml")));
    }
    d.tecla(Qt::Key_F10);
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
}

// "Visualizar" writes the key + "-cte.pdf", whose text shows the key in groups of four and
// whose barcode holds the key; "Visualizar XML" of a row without XML shows an empty document
// named after the number.
TEST_F(GerenciarCTeTest, TheDactePdfAndTheStoredXml) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    const QString chave = conhecimento(7, QStringLiteral("CTE Gerada"));
    conhecimento(9, QStringLiteral("CTE Pendente"));
    QStringList abertos;
    // Both hooks add to the same list, so it records in order what would have been opened: the PDF
    // first, then the XML of 7, then that of 9. They also keep the test from starting desktop
    // programs.
    abridor_arquivo_desktop = [&](const QString& a) {
        abertos << a;
        return true;
    };
    mostra_navegador = [&](const QString& a) { abertos << a; };
    auto j = janela();
    Driver d(j.get());
    // The DACTE is made from an authorised CT-e. The send also moves the list to the authorised
    // filter, where 7 is the sole row.
    enviaPelaJanela(d);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("7")});
    d.clica(QStringLiteral("btnvisualizar"));
    const QString pdf = fiscal::pasta_documentos_cte() + QLatin1Char('/') + chave + QStringLiteral("-cte.pdf");
    ASSERT_EQ(abertos, QStringList{pdf});
    // pdftotext writes to standard output because of the "-", and -layout keeps text printed on
    // one line together, so the groups of the key can be searched as a single string.
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(aguardaFim(texto));
    QStringList grupos;
    // The key has 44 digits, so the loop takes 11 groups of four, the last one starting at
    // position 40.
    for (int i = 0; i < 44; i += 4) {
        grupos << chave.mid(i, 4);
    }
    EXPECT_TRUE(QString::fromUtf8(texto.readAllStandardOutput()).contains(grupos.join(QLatin1Char(' '))));
    EXPECT_TRUE(fiscal::testes::CodigosNaPagina(pdf, 1).contains(QStringLiteral("CODE-128:") + chave));

    d.clica(QStringLiteral("btnvisualizar_xml"));
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_TRUE(abertos[1].endsWith(QLatin1Char('/') + chave + QStringLiteral("-cte.xml")));
    QFile autorizado(abertos[1]);
    ASSERT_TRUE(autorizado.open(QIODevice::ReadOnly));
    // The "<cteProc" root belongs to the processed document. The file that conhecimento() wrote
    // holds just the signed CT-e, so this shows that the authority's answer is included.
    EXPECT_TRUE(autorizado.readAll().contains("<cteProc"));

    // The pending filter selects number 9, which has neither XML nor key, so the file name falls
    // back to the number.
    d.tecla(Qt::Key_F7);
    d.clica(QStringLiteral("btnvisualizar_xml"));
    ASSERT_EQ(abertos.size(), 3);
    EXPECT_TRUE(abertos[2].endsWith(QStringLiteral("/9-cte.xml")));
    EXPECT_EQ(QFile(abertos[2]).size(), 0);
    EXPECT_EQ(mensagens(), QStringList());
}

// "Imprimir" on a computer without a printer shows the DACTE on screen, saying why, from where
// it is saved as PDF; nothing ends in an error.
TEST_F(GerenciarCTeTest, PrintingWithoutAPrinterShowsTheDacteToSaveAsPdf) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    // The list of printers decides which way "Imprimir" goes, so the test has meaning only where
    // that list is empty.
    if (!report::printerNames().isEmpty()) {
        GTEST_SKIP() << "this computer has a printer";
    }
    inicia();
    const QString chave = conhecimento(7, QStringLiteral("CTE Gerada"));
    auto j = janela();
    Driver d(j.get());
    enviaPelaJanela(d);
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("7")});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dacte.pdf"));
    QString titulo;
    // The preview exists only while the click is being handled, so its title and PDF are taken
    // inside the step and checked after it has closed.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                           {[&](Driver& p) {
                                               titulo = p.janela()->windowTitle();
                                               // The cast does no checking and relies on the opened
                                               // window being the preview.
                                               static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                                           }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmpreview")});
    EXPECT_TRUE(titulo.contains(QStringLiteral("Nenhuma impressora instalada"))) << titulo.toStdString();
    // The key is read back from the barcode of the saved PDF, which shows that the preview holds
    // this CT-e and not merely some page.
    EXPECT_TRUE(fiscal::testes::CodigosNaPagina(pdf, 1).contains(QStringLiteral("CODE-128:") + chave));
    EXPECT_EQ(mensagens(), QStringList());
}

// The mail of one CT-e reaches the server with its DACTE and XML, the accounting copy when the
// company asks for it; a batch mails only its authorised rows and returns to the status
// filter; a recipient without address asks and then stops.
TEST_F(GerenciarCTeTest, MailOfOneCTeAndOfABatch) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    net::teste::ServidorSmtp smtp;
    // Lets the mail client accept the test server's certificate on the TLS connection. TearDown
    // empties it again.
    arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
    // The connection check answers yes without looking, so the test does not depend on the network
    // of the computer.
    sonda_conexao_internet = [] { return true; };
    {
        // Account 1 points at the local server. The password is stored encrypted and bound as
        // bytes, and the port is a parameter because it is known only once the server is running.
        db::Statement st(dm->Firebird, R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SENHA,
            SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (1, 'TRANSPORTES', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        st.param("SENHA") = db::Value::bytes(cifra_senha_email(QString::fromStdString(smtp.opcoes().senha)).toStdString());
        st.param("PORTA") = smtp.Porta();
        st.execute();
    }
    // The system's own sender: the body in its HTML form.
    executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 1, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
            "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    // The value '2' makes the system send the accounting copy. Later in this test the column is
    // set to '1' and the copy stops.
    executa("UPDATE CAD_EMPRESA SET ENVIA_XML_NFE_CONTABILIDADE = '2', EMAIL_CONTABILIDADE = 'contabil@exemplo.com.br' "
            "WHERE CADASTRO = 1");
    // Person 2 has no EMAIL at all and becomes the recipient of number 6 later on.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA) VALUES (2, '1', '1', '1', "
            "'SEM EMAIL LTDA', '2', '1')");
    // The user and company rows were changed after inicia() loaded the session, so it has to be
    // loaded again for the mail settings to count.
    carrega_dados_sessao();
    // The three CT-e share batch 3, but 5 is pending. It belongs to the batch without being
    // eligible for mail.
    const QString chave = conhecimento(7, QStringLiteral("CTE Gerada"), 3);
    conhecimento(6, QStringLiteral("CTE Gerada"), 3);
    conhecimento(5, QStringLiteral("CTE Pendente"), 3);
    auto j = janela();
    Driver d(j.get());
    enviaPelaJanela(d);
    ASSERT_EQ(listados(d), (QStringList{QStringLiteral("7"), QStringLiteral("6")}));
    // The recipient is changed after the authorisation, so 6 was sent normally and only its mail
    // lacks an address. F10 then reads the list again with the new recipient.
    executa("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET DESTINATARIO = 2, NOME_DESTINATARIO = 'SEM EMAIL LTDA' WHERE NUMERO = 6");
    d.tecla(Qt::Key_F10);
    mensagens();

    // One CT-e: the selected row, to the recipient and the accounting office.
    messages().answers = {true, true};
    d.clica(QStringLiteral("btnenviar_email"));
    auto enviadas = smtp.Eventos("mensagem");
    // One CT-e gives two messages, one to the recipient and one to the accounting office.
    ASSERT_EQ(enviadas.size(), 2u) << mensagens().join(QLatin1Char('\n')).toStdString();
    QStringList para;
    for (const QJsonObject& e : enviadas) {
        para << e["para"].toArray().at(0).toString();
    }
    EXPECT_EQ(para, (QStringList{QStringLiteral("destino@exemplo.com.br"), QStringLiteral("contabil@exemplo.com.br")}));
    // The recipient's message is opened: its first part is the body, followed by the PDF and the
    // XML, both named after the key.
    const QJsonObject m = net::teste::ServidorSmtp::LeMensagem(enviadas[0]["arquivo"].toString());
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Conhecimento de Transporte Nº  7"));
    const QJsonArray partes = m["partes"].toArray();
    ASSERT_EQ(partes.size(), 3);
    // The body pads the number to nine digits, while the subject shows it as a plain 7.
    EXPECT_TRUE(partes[0].toObject()["texto"].toString().contains(QStringLiteral("Conhecimento de Transporte Nº 000000007 Série 1")));
    EXPECT_TRUE(partes[0].toObject()["texto"].toString().contains(QStringLiteral(" Reais.<br /><br />SAUDAÇÕES<br />")));
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), chave + QStringLiteral("-cte.pdf"));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(), chave + QStringLiteral("-cte.xml"));

    // The batch: 7 mailed again, 6 asks about its missing address and stops the run; the
    // pending 5 is skipped; the list is back on the authorised filter.
    executa("UPDATE CAD_EMPRESA SET ENVIA_XML_NFE_CONTABILIDADE = '1' WHERE CADASTRO = 1");
    // The change that turns the accounting copy off takes effect only once the session is loaded
    // again.
    carrega_dados_sessao();
    mensagens();
    // The second answer is what separates the two runs: true mailed the selected row, false mails
    // the batch. The third accepts going on without an address for 6.
    messages().answers = {true, false, true};
    d.clica(QStringLiteral("btnenviar_email"));
    // The server's count is cumulative: two messages from the first run plus one for 7. Neither an
    // accounting copy nor a message for 6 may be added.
    EXPECT_EQ(smtp.Eventos("mensagem").size(), 3u);
    const QStringList lote = mensagens();
    EXPECT_TRUE(lote.contains(QStringLiteral("Confirmação: O destinatário SEM EMAIL LTDA não possui e-mail cadastrado. Deseja "
                                             "prosseguir com o envio?")))
        << lote.join(QLatin1Char('\n')).toStdString();
    // Even after the user agrees to go on, the missing address ends the run with this notice, and
    // the success message must not appear.
    EXPECT_TRUE(lote.contains(QStringLiteral("Atenção: O Cliente SEM EMAIL LTDA não Possui E-mail Cadastrado. Verifique...")));
    EXPECT_FALSE(lote.contains(QStringLiteral("Atenção: E-mails enviados com sucesso!")));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbcte_autorizada"))->isChecked());
    EXPECT_EQ(listados(d), (QStringList{QStringLiteral("7"), QStringLiteral("6")}));
}

// These functions only build text, so the test needs neither the fixture nor a window or database.
TEST(CorpoEmailCTe, PlainAndHtml) {
    // The first three values are number, series and amount. They come out as 000000007, 1 and
    // 1.234,50, with Brazilian separators.
    transporte::DadosEmailCTe d{7, 1, 1234.5, QStringLiteral("TRANSPORTES ZX"), QStringLiteral("RUA A"), QStringLiteral("10"),
                                QStringLiteral("CENTRO"), QStringLiteral("01.001-000"), QStringLiteral("SAO PAULO"),
                                QStringLiteral("SP"), QStringLiteral("(11) 3333-0000")};
    // This opening is the same in both forms; they differ only in how the lines after it are
    // broken.
    const QString inicio = QStringLiteral("          Você está Recebendo o Conhecimento de Transporte Nº 000000007 Série 1 da "
                                          "TRANSPORTES ZX, no Valor de R$ 1.234,50 Reais.");
    // The plain form leaves its blank line with "\r\n\n", not with two full line ends, and the
    // comparison holds it to exactly that.
    EXPECT_EQ(transporte::corpo_email_cte(d, false),
              inicio + QStringLiteral("\r\n\nSAUDAÇÕES\r\nTRANSPORTES ZX\r\nRUA A, 10\r\nCENTRO\r\nCEP: 01.001-000 - SAO PAULO - "
                                      "SP\r\nFONE: (11) 3333-0000"));
    EXPECT_EQ(transporte::corpo_email_cte(d, true),
              inicio + QStringLiteral("<br /><br />SAUDAÇÕES<br />TRANSPORTES ZX<br />RUA A, 10<br />CENTRO<br />CEP: 01.001-000 - "
                                      "SAO PAULO - SP<br />FONE: (11) 3333-0000"));
    // Only the last part of the stored path is kept, so the file name cannot choose the folder.
    // The number 7 is not used here because there is a name; it serves rows without one, as in
    // "9-cte.xml".
    EXPECT_EQ(transporte::nome_visualizacao_xml_cte(QStringLiteral("../../x/35240311222333000181570010000000071300000070-cte.xml"), 7),
              QStringLiteral("35240311222333000181570010000000071300000070-cte.xml"));
}

}  // namespace
}  // namespace zx::test
