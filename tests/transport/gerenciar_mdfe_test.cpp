// The MDF-e management window against the authority simulator: the filters and their buttons,
// the send run, the situation query, cancellation and closing, the printout drawn from the rows
// and its mail.

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "../fiscal/layouts/layouts_fixtures.h"
#include "../fiscal/mdfe/mdfe_exemplo.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/xml/datahora.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/net/simulador_teste.h"
#include "platform/report/preview_window.h"
#include "support/espera_alheia.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/gera_xml_mdfe.h"
#include "transport/telas_transporte.h"
#include "transport/umov_manifesto_documento_fiscal_gerenciar.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <fstream>

namespace zx::test {
namespace {

using fiscal::componentes_fiscais;
namespace mdfe = fiscal::mdfe;

// The tests share the process-wide MDF-e component with the window they drive: its list of
// manifests and its list of events are the same objects. Helpers that load something therefore
// clear the list first. SetUp seeds rows without starting a server, and a test that needs the
// authority calls inicia() before it makes manifests.
class GerenciarMDFeTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_transporte();
        // The three cities are in different states, which lets a test tell from the event which
        // document row gave the closing its city: 35 for Sao Paulo, 41 for Curitiba, 33 for Rio.
        executa(
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
            "PAULO', 'SP')");
        executa(
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4106902, "
            "'CURITIBA', 'PR')");
        executa(
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3304557, 'RIO DE "
            "JANEIRO', 'RJ')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, CNPJ_CPF, IE_RG, ENDERECO, NUMERO_ENDERECO, BAIRRO, "
            "CEP, CIDADE, "
            "TRA_RNTRC, TIPO_TRANSPORTADORA) VALUES (40, '1', '1', '1', 'TRANSPORTES RAPIDO LTDA', "
            "'11.222.333/0001-81', "
            "'110042490114', 'RUA DAS CARGAS', '100', 'CENTRO', '01.001-000', 3550308, '12345678', "
            "'2')");
        // Vehicle 1 serves as the tractor and vehicle 2 as the trailer in the manifest rows. Their
        // plates differ so that the printout can be searched for each.
        executa(
            "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, PLACA, "
            "ESTADO_PLACA) "
            "VALUES (40, 1, 'ABC-1D23', 'SP')");
        executa(
            "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, PLACA, "
            "ESTADO_PLACA) "
            "VALUES (40, 2, 'REB-0001', 'SP')");
        mensagens();
    }

    void TearDown() override {
        // The connection probe and the mail CA file are globals that the mail test changes.
        // Restoring them here covers a test that left early at a failed assertion.
        sonda_conexao_internet = nullptr;
        arquivo_ca_email.clear();
        // Released in the reverse of the order of inicia(): the environment holds settings that
        // point at the simulator. Both are null in tests that did not call inicia(), where reset
        // does nothing.
        ambiente.reset();
        sim.reset();
        JanelaTest::TearDown();
    }

    // The simulator on loopback and the company issuing MDF-e in homologation with the test
    // certificate, its component pointed at the simulator.
    void inicia(std::vector<std::string> extras = {}) {
        // `extras` goes after the schema folders, so a test can add simulator options, such as the
        // fault that cuts a reply.
        std::vector<std::string> a{"--schemas-mdfe", pastaSchemas("mdfe-3.00"), "--schemas-cte",
                                   pastaSchemas("cte-3.00a")};
        a.insert(a.end(), extras.begin(), extras.end());
        sim = std::make_unique<net::teste::Simulador>(a);
        ambiente = std::make_unique<fiscal::teste_config::AmbienteFiscal>();
        // The stream is a temporary, closed at the end of the statement, so the services file is
        // complete on disk before the components are installed and configured.
        std::ofstream((ambiente->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
            << servicos_mdfe_teste(sim->Url("/ws/"));
        ambiente->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                         QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        // The order matters from here: the company row gets its tax number, environment and
        // certificate serial, then the session is loaded from the database, then the component is
        // configured. A session loaded before the update would still hold the old company data.
        executa(
            "UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_MDFE "
            "= 'Homologação', "
            "CERTIFICADO_DIGITAL_MDFE = '" +
            ambiente->serie_empresa + "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        fiscal::configura_componente_mdfe();
        // The component's wait is replaced by one that returns at once, so a send does not pause
        // before asking for its result.
        componentes_fiscais().ZxMDFe.WebServices().Retorno->Espera = [](unsigned) {};
        componentes_fiscais().ZxMDFe.Configuracoes().WebServices().DefineTimeOut(60000);
        mensagens();
    }

    // Manifest `numero` of `status` with one CT-e unloaded in Curitiba, its signed file written
    // by the engine in the MDF-e folder (none for "MDFE Pendente"); its key.
    QString manifesto(int numero, const QString& status, int lote = 1) {
        // Stays empty for a pending manifest, which has neither a file nor a key. The row below
        // then stores a null file name, and the caller gets an empty string.
        QString chave;
        if (status != QLatin1String("MDFE Pendente")) {
            mdfe::TZxMDFe& c = componentes_fiscais().ZxMDFe;
            fiscal::configura_componente_mdfe();
            // The list belongs to the shared component. Without clearing it, the manifests made by
            // earlier calls would still be loaded beside this one.
            c.Manifestos.Clear();
            mdfe::Manifesto& m = c.Manifestos.Adiciona();
            auto e = mdfe::MDFeExemplo();
            // Number and numeric code both enter the key, so each manifest gets its own: number 5
            // has code 20000005. They have to be set before signing, since the signature covers
            // them.
            e->ide.nMDF = numero;
            e->ide.cMDF = 20000000 + numero;
            m.MDFe = std::move(*e);
            // Signing comes before the key and the signed XML are read, as both are taken from the
            // signed manifest.
            m.Assina();
            chave = QString::fromStdString(m.NumID());
            // The name on disk, the key plus "-mdfe.xml", is the one the row stores below, and
            // autorizaFora() builds the same path. The file is closed at the end of this block, so
            // its content is written out before anything loads it.
            QFile f(fiscal::pasta_documentos_mdfe() + QLatin1Char('/') + chave +
                    QStringLiteral("-mdfe.xml"));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(m.XMLAssinado));
        }
        // Company 1, series 1, carrier 40, tractor 1 and trailer 2 are fixed and rest on the rows
        // of SetUp. Date, value and file name go in as parameters, which lets the file name be
        // null.
        db::Statement st(
            dm->Firebird,
            R"sql(INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, EMISSAO,
            HORA, STATUS, TRANSPORTADORA, VEICULO_TRACAO, VEICULO_REBOQUE_01, NUMERO_LOTE, IDENTIFICACAO_ARQUIVO_XML,
            VALOR_TOTAL_MERCADORIA, PESO_TOTAL_MERCADORIA, TIPO_DOCUMENTO, UF_FINAL_DESCARREGAMENTO, NUMERO_CIOT, OBSERVACAO)
            VALUES (1, 1, :NUMERO, :EMISSAO, '14:30', :STATUS, 40, 1, 2, :LOTE, :IDENT, :VALOR, 12500.5, 'CTe', 'PR',
            '123456789012', 'CARGA FRAGIL'))sql");
        st.param("NUMERO") = numero;
        st.param("EMISSAO") = QDate(2024, 3, 10);
        st.param("STATUS") = status;
        st.param("LOTE") = lote;
        st.param("IDENT") =
            chave.isEmpty() ? db::Value() : db::Value(chave + QStringLiteral("-mdfe.xml"));
        st.param("VALOR") = 1000.0 * numero;
        st.execute();
        // The order of the documents carries meaning: closing takes the city of the last one, here
        // Curitiba. A test that adds a document with sequence 3 moves the closing to that city.
        documento(numero, 1, 3550308, "SAO PAULO");
        documento(numero, 2, 4106902, "CURITIBA");
        executa(QStringLiteral("INSERT INTO MOV_IT_MANIFESTO_CI_CARREGA (EMPRESA, SERIE, NUMERO, "
                               "SEQ, CIDADE) VALUES (1, 1, %1, 1, 3550308)")
                    .arg(numero)
                    .toStdString());
        return chave;
    }

    // The CT-e key depends on `seq` alone, so document 1 of two manifests carries the same key.
    // The values are pasted into the SQL text, so `nome` must not contain an apostrophe.
    void documento(int numero, int seq, int cidade, const char* nome) {
        executa(QStringLiteral("INSERT INTO MOV_IT_MANIFESTO_DOCUMENTO (EMPRESA, SERIE, NUMERO, "
                               "SEQ, IDENTIFICACAO_ARQUIVO_XML, "
                               "CIDADE_DESCARREGAMENTO, NOME_CIDADE_DESCARREGAMENTO) VALUES (1, 1, "
                               "%1, %2, '%3', %4, '%5')")
                    .arg(numero)
                    .arg(seq)
                    .arg(QString::fromStdString(mdfe::ChaveCTeDoMDFe(seq)))
                    .arg(cidade)
                    .arg(QLatin1String(nome))
                    .toStdString());
    }

    // The manifest sent by the component itself, as a workstation whose reply never came back.
    void autorizaFora(const QString& chave) {
        mdfe::TZxMDFe& c = componentes_fiscais().ZxMDFe;
        fiscal::configura_componente_mdfe();
        // The manifest stays loaded as item 0 after the call, which is what eventoFora() works on.
        // The database row is not touched, and that is the point: the authority knows the manifest
        // while the row still has its old status.
        c.Manifestos.Clear();
        c.Manifestos.CarregaArquivo((fiscal::pasta_documentos_mdfe() + QLatin1Char('/') + chave +
                                     QStringLiteral("-mdfe.xml"))
                                        .toStdString());
        // A failed assertion in a helper ends the helper alone; the test that called it goes on
        // with the failure recorded.
        ASSERT_TRUE(c.EnviaLoteNumero(900, false, false));
        ASSERT_EQ(c.Manifestos.ObtemItem(0).MDFe.procMDFe.cStat, 100);
    }

    // An event registered by the component itself on the loaded manifest.
    void eventoFora(fiscal::TdfeTipoEvento tipo) {
        mdfe::TZxMDFe& c = componentes_fiscais().ZxMDFe;
        mdfe::TEventoMDFe& lote = c.EventoMDFe();
        // The event list is shared with the window's own cancellation and closing, so an event
        // left there would be sent again with this one.
        lote.Evento.clear();
        mdfe::TInfEventoMDFe& e = lote.Evento.emplace_back().InfEvento;
        // Needs the manifest loaded and authorised, so the call has to follow autorizaFora()
        // before another manifest is loaded.
        e.chMDFe = c.Manifestos.ObtemItem(0).NumID();
        e.CNPJ = "11222333000181";
        e.dhEvento = fiscal::CodificaDataHora(2024, 3, 15, 10, 0, 0);
        e.tpEvento = tipo;
        e.nSeqEvento = 1;
        // The two kinds of event carry different details: a cancellation its reason, here 26
        // characters against the minimum of 15, and a closing its date, state and city. Any type
        // other than cancellation is filled in as a closing.
        if (tipo == fiscal::tevCancelamento) {
            e.detEvento.xJust = "CANCELADO EM OUTRA ESTACAO";
        } else {
            e.detEvento.dtEnc = fiscal::CodificaData(2024, 3, 15);
            // 41 is the code of Parana and also the first two digits of Curitiba's city code,
            // 4106902. The two fields have to agree.
            e.detEvento.cUF = 41;
            e.detEvento.cMun = 4106902;
        }
        ASSERT_TRUE(c.EnviaEvento(1));
    }

    // The list is read when the window is shown, so the rows a test wants in the first listing
    // must be stored before this call. Rows changed later appear once a filter key is pressed.
    std::unique_ptr<QDialog> janela() {
        auto j = criaTela(QStringLiteral("frmmov_manifesto_documento_fiscal_gerenciar"));
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // Gives one string per row, its columns joined by "|" and a null written as "<null>". The
    // search is by number alone, so a test has to use each number once.
    QStringList linha(int numero, const char* colunas) {
        return linhas(
            QStringLiteral("SELECT %1 FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE NUMERO = %2")
                .arg(QLatin1String(colunas))
                .arg(numero));
    }

    // Column 1 of the grid is the manifest number. The texts come in grid order, so comparing the
    // whole list also checks the order, and a position in it is the row that escolhe() takes.
    static QStringList listados(Driver& d) {
        return textosColuna(d.controle<QTableView>(QStringLiteral("dbmanifesto")), 1);
    }

    // The window's actions on one manifest work on the current row, so moving the current index is
    // how a test picks one.
    static void escolhe(Driver& d, int linha_grade) {
        auto* g = d.controle<QTableView>(QStringLiteral("dbmanifesto"));
        g->setCurrentIndex(g->model()->index(linha_grade, 0));
    }

    // The handler runs later, while the reason dialog is open inside the click, so the text is
    // captured by value.
    static std::function<void(Driver&)> motivo(const QString& texto) {
        return [texto](Driver& p) {
            p.digita(QStringLiteral("edtprocura"), texto);
            p.clica(QStringLiteral("btnok"));
        };
    }

    // An empty string means that the document fits the schema. Otherwise the tool's output comes
    // back, so a test comparing with "" prints the reasons when it fails.
    static std::string invalidoPeloSchema(const QString& xml, const char* xsd) {
        QTemporaryDir dir;
        const std::string arquivo = dir.path().toStdString() + "/doc.xml";
        // The temporary stream is closed at the end of the statement, so the tool reads a complete
        // file. The folder goes away when the function returns.
        std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
        std::string saida;
        const int r = crypto::teste::Executa(
            "xmllint", {"--noout", "--schema", pastaSchemas("mdfe-3.00") + "/" + xsd, arquivo},
            saida);
        return r == 0 ? std::string() : saida;
    }

    // Laid out as on the page, or in drawing order (which keeps the angled warning whole).
    static QString textoPdf(const QString& pdf, bool bruto = false) {
        QProcess p;
        // The last argument, "-", sends the text to standard output. It is read once the process
        // has ended, so the whole document is there.
        p.start(
            QStringLiteral("pdftotext"),
            {bruto ? QStringLiteral("-raw") : QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(aguardaFim(p));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // "Visualizar" of the current row, the preview saved as PDF; its path.
    QString visualiza(Driver& d, const QString& nome) {
        const QString pdf = pastaTemporaria() + QLatin1Char('/') + nome + QStringLiteral(".pdf");
        // The preview opens inside the click, so the saving is done by a handler that receives the
        // open window. The returned names prove that the preview was the one window opened. An
        // assertion in the handler leaves the handler, not the test.
        const QStringList abertas =
            comJanelas([&] { d.clica(QStringLiteral("btnvisualizar")); }, {[&](Driver& p) {
                           auto* janela = dynamic_cast<report::PreviewWindow*>(p.janela());
                           ASSERT_NE(janela, nullptr);
                           janela->savePdf(pdf);
                       }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        return pdf;
    }

    QString pastaTemporaria() {
        // Created at first use and kept until the fixture is destroyed, so every PDF of a test
        // lands in the same folder and its path stays valid to the end of the test.
        if (!temp_) {
            temp_ = std::make_unique<QTemporaryDir>();
        }
        return temp_->path();
    }

    std::unique_ptr<net::teste::Simulador> sim;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente;
    std::unique_ptr<QTemporaryDir> temp_;
};

// F8 on show; "Enviar" sends every listed manifest in a call of its own under its batch, stores
// receipt and protocol, says all went well and shows the authorised list.
TEST_F(GerenciarMDFeTest, TheSendRunAuthorisesEveryGeneratedManifest) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    manifesto(1, QStringLiteral("MDFE Gerado"), 4);
    manifesto(2, QStringLiteral("MDFE Gerado"), 4);
    // Manifest 3 has another batch on purpose. The question names batch 5, that of the first
    // listed row, yet the manifests of batch 4 are sent as well: the number in the question does
    // not narrow the run.
    manifesto(3, QStringLiteral("MDFE Gerado"), 5);
    // Number 9 is the highest but pending, so it must be missing from the list and from the send.
    manifesto(9, QStringLiteral("MDFE Pendente"));
    auto j = janela();
    Driver d(j.get());
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbmdfe_gerado"))->isChecked());
    EXPECT_EQ(listados(d),
              (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    // The answer has to be scripted before the click, because the question is asked and answered
    // while the click is still running.
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) Manifestos do Lote Nº 5 ?"),
            QStringLiteral("Atenção: MDFe(s) autorizado(s) com sucesso!")}))
        << sim->Erros();
    for (const int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(linha(n, "STATUS, CHAR_LENGTH(NUMERO_RECIBO), CHAR_LENGTH(PROTOCOLO_ENVIO)"),
                  QStringList{QStringLiteral("MDFE Autorizado|15|15")});
    }
    // No key is pressed here: the window itself moved from the generated to the authorised filter
    // after the run.
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbmdfe_autorizado"))->isChecked());
    EXPECT_EQ(listados(d),
              (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

// Other workstations send the generated manifests of the same list at the same time: one holds
// a row (its send claimed it) and another stored a row as authorised after the list was read.
// The send leaves both to them at once, the authority hearing of neither from here, sends and
// stores the others and says all went well.
TEST_F(GerenciarMDFeTest, ASendLeavesTheRowsOtherWorkstationsHoldOrAuthorisedSinceTheListWasRead) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    QStringList chaves;
    for (int n = 1; n <= 4; ++n) {
        // Key n is stored at position n - 1, and the codes gathered from the authority below come
        // in this same order.
        chaves << manifesto(n, QStringLiteral("MDFE Gerado"), 4);
    }
    auto j = janela();
    Driver d(j.get());
    // This check also fixes the order of events: the list is on screen with four generated rows
    // before the other workstation acts. Changing row 3 earlier would just remove it from the list
    // and test nothing.
    ASSERT_EQ(listados(d), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));

    db::Connection outra(banco().params());
    outra.connect();
    outra.execute("UPDATE MOV_MANIFESTO_DOC_ELETRONICO SET STATUS = 'MDFE Autorizado', PROTOCOLO_ENVIO = "
                  "'935240000009999' WHERE NUMERO = 3");
    // Setting a column to itself changes no value, but in Firebird the row stays held by this
    // transaction until it ends. `envio` is left open across the click, so the send meets a row it
    // cannot claim.
    db::Transaction envio(outra);
    envio.start();
    db::Statement(outra, "UPDATE MOV_MANIFESTO_DOC_ELETRONICO SET NUMERO_LOTE = NUMERO_LOTE WHERE NUMERO = 2", &envio)
        .execute();
    // Were the send to wait for the held row, the other workstation would let it go.
    // A claim running two seconds is waiting: one that fails at once never runs that long.
    EsperaAlheia espera(outra, envio, {"MOV_MANIFESTO_DOC_ELETRONICO", "WITH LOCK"}, 2000);
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    // The messages are taken first and the watcher is ended next, so its verdict is read when it
    // can no longer change.
    const QStringList m = mensagens();
    espera.termina();
    EXPECT_FALSE(espera.viuEspera());
    // Leaving rows 2 and 3 to others is not an error: neither is mentioned, and the closing
    // message is the usual success.
    EXPECT_EQ(m, (QStringList{QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) Manifestos do Lote Nº 4 ?"),
                              QStringLiteral("Atenção: MDFe(s) autorizado(s) com sucesso!")}))
        << m.join(QStringLiteral(" || ")).toStdString();
    // Protocols given by the simulator vary, so 935 and twelve digits followed by a receipt of 15
    // becomes "protocolo". Row 3 has no receipt and ends in "|0", so the pattern skips it and its
    // protocol must appear exactly as the other workstation stored it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, COALESCE(PROTOCOLO_ENVIO, ''), "
                                    "CHAR_LENGTH(COALESCE(NUMERO_RECIBO, '')) FROM MOV_MANIFESTO_DOC_ELETRONICO "
                                    "ORDER BY NUMERO"))
                  .replaceInStrings(QRegularExpression(QStringLiteral("\\|935\\d{12}\\|15$")), QStringLiteral("|protocolo|15")),
              (QStringList{QStringLiteral("1|MDFE Autorizado|protocolo|15"), QStringLiteral("2|MDFE Gerado||0"),
                           QStringLiteral("3|MDFE Autorizado|935240000009999|0"),
                           QStringLiteral("4|MDFE Autorizado|protocolo|15")}));
    // The rows alone could not show whether a manifest was sent and its answer dropped, so the
    // authority is asked about each key. It knows 1 and 4 (code 100) and has not heard of 2 and 3.
    std::vector<int> na_autoridade;
    for (const QString& ch : chaves) {
        componentes_fiscais().ZxMDFe.ConsultaSituacao(ch.toStdString());
        na_autoridade.push_back(componentes_fiscais().ZxMDFe.WebServices().Consulta->cStat);
    }
    EXPECT_EQ(na_autoridade, (std::vector<int>{100, 217, 217, 100})) << "217: the authority does not know it";
}

// A rejection shows the authority's code and reason, the run goes on, and no success is said.
TEST_F(GerenciarMDFeTest, ARejectionShowsItsCodeAndReason) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    manifesto(1, QStringLiteral("MDFE Gerado"));
    // The authority already has number 2 while its row is still generated, so the window sends it
    // again and gets the duplicate rejection, 204.
    autorizaFora(manifesto(2, QStringLiteral("MDFE Gerado")));
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) Manifestos do Lote Nº 1 ?"),
            QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Enviar o Manifesto Nº 2. "
                           "Verifique...\r\rMotivo..: 204 - Rejeição: Duplicidade de MDF-e")}));
    // Number 1 is listed after the rejected number 2 and is still authorised, and the rejected row
    // keeps its status with no protocol stored.
    EXPECT_EQ(linha(1, "STATUS"), QStringList{QStringLiteral("MDFE Autorizado")});
    EXPECT_EQ(linha(2, "STATUS, PROTOCOLO_ENVIO"),
              QStringList{QStringLiteral("MDFE Gerado|<null>")});
}

// A reply lost after the authorisation: the row stays generated, the progress window is closed
// and the list shown again; "Consultar" authorises it, and a second query only reports it.
TEST_F(GerenciarMDFeTest, AQueryAfterALostReplyAuthorisesTheRow) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    // The fault is put on the service that returns the result, not on the one that receives the
    // batch. The authority therefore has the manifest and authorises it, while the window loses
    // the answer.
    inicia({"--falha", "MDFeRetRecepcao=reset:50"});
    manifesto(5, QStringLiteral("MDFE Gerado"));
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    // Only the start is compared, because the rest is the text of the connection error.
    EXPECT_TRUE(m[1].startsWith(QStringLiteral(
        "Atenção: O Sistema Encontrou Problemas ao Enviar o Manifesto Nº 5. Verifique...")));
    EXPECT_EQ(linha(5, "STATUS"), QStringList{QStringLiteral("MDFE Gerado")});
    // Painting of the grid is suspended while the run works. Were it not switched on again after
    // an error, the list would look frozen.
    EXPECT_TRUE(d.controle<QTableView>(QStringLiteral("dbmanifesto"))->updatesEnabled());
    // The generated filter is chosen again so that row 5, whose status did not change, is listed
    // and current for the query.
    d.tecla(Qt::Key_F8);
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    EXPECT_EQ(
        mensagens(),
        (QStringList{
            QStringLiteral("Confirmação: Desejas Realmente Consultar o Manifesto ?"),
            QStringLiteral("Atenção: O Manifesto Nº 5 foi Autorizada com Sucesso. Verifique...\r\r"
                           "Retorno da Resposta..: Autorizado o uso do MDF-e")}));
    EXPECT_EQ(linha(5, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO)"),
              QStringList{QStringLiteral("MDFE Autorizado|15")});
    // The first query moved the row out of the generated list, so it is looked for among the
    // authorised ones. The message now says that it is authorised, not that it has just become so.
    d.tecla(Qt::Key_F10);
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    // Message 0 is the confirmation and message 1 the result. value() gives an empty string when
    // there is no such message, so a missing result fails the comparison instead of ending the
    // program.
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: O Manifesto Nº 5 Encontra-se Autorizada. Verifique...\r\r"
                             "Retorno da Resposta..: Autorizado o uso do MDF-e"));
}

// A signed file that cannot be loaded: the send run tells it and goes on, the query ends with the
// error itself; either way the list is shown again and the progress window closed.
TEST_F(GerenciarMDFeTest, AMissingFileRestoresTheListAndTheProgressWindow) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    const QString perdido = manifesto(1, QStringLiteral("MDFE Gerado"));
    manifesto(2, QStringLiteral("MDFE Gerado"));
    // The row still names the file, so the list looks normal and the loss shows up when the
    // manifest is loaded.
    ASSERT_TRUE(QFile::remove(fiscal::pasta_documentos_mdfe() + QLatin1Char('/') + perdido +
                              QStringLiteral("-mdfe.xml")));
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    const QString inicio = QStringLiteral(
        "Atenção: O Sistema Encontrou Problemas ao Enviar o Manifesto Nº 1. "
        "Verifique...\r\rMotivo..: ");
    EXPECT_TRUE(m[1].startsWith(inicio)) << m[1].toStdString();
    // The wording of the reason is left open, but there has to be one after the fixed beginning.
    EXPECT_GT(m[1].size(), inicio.size());
    EXPECT_EQ(linha(1, "STATUS"), QStringList{QStringLiteral("MDFE Gerado")});
    EXPECT_EQ(linha(2, "STATUS"), QStringList{QStringLiteral("MDFE Autorizado")});
    // The global pointer is null once the progress window is gone. A window left behind by the
    // error would show here.
    EXPECT_EQ(frmbarra_progresso, nullptr);
    auto* grade = d.controle<QTableView>(QStringLiteral("dbmanifesto"));
    EXPECT_TRUE(grade->updatesEnabled());

    d.tecla(Qt::Key_F8);
    // Manifest 2 was authorised, so the one without a file is alone in the list and is the row
    // queried next.
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("1")});
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    EXPECT_TRUE(mensagens().value(1).startsWith(
        QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Consultar o Manifesto Nº 1. "
                       "Verifique...\r\rMotivo..: ")));
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_TRUE(grade->updatesEnabled());
    EXPECT_EQ(linha(1, "STATUS"), QStringList{QStringLiteral("MDFE Gerado")});
}

// Cancellation wants 15 characters after trimming; the event registered is valid.
TEST_F(GerenciarMDFeTest, CancellationNeedsFifteenCharacters) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    manifesto(5, QStringLiteral("MDFE Gerado"));
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    // The messages are read for the failure text alone, when the check fails. When it passes they
    // are still there, so the next line discards them.
    ASSERT_EQ(linha(5, "STATUS"), QStringList{QStringLiteral("MDFE Autorizado")})
        << mensagens().join(QLatin1Char('\n')).toStdString();
    mensagens();
    messages().answers = {true};
    // The text has 19 characters with its spaces and 14 without them, so a check made before
    // trimming would let it through.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
               {motivo(QStringLiteral("  DESISTENCIA AB   "))});
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: O Motivo do Cancelamento do MDFe deve "
                                                   "conter no Mínimo 15 Caracteres. Verifique..."));
    EXPECT_EQ(linha(5, "STATUS"), QStringList{QStringLiteral("MDFE Autorizado")});

    messages().answers = {true};
    // Exactly 15 characters, the smallest reason accepted. The accented letter takes two bytes in
    // UTF-8 but counts as one character. The row stores the reason in capitals and without the
    // accent.
    comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
               {motivo(QStringLiteral("Desistência ABC"))});
    EXPECT_EQ(mensagens().value(1),
              QStringLiteral("Atenção: Manifesto Nº 5 Cancelado com Sucesso. Verifique..."));
    EXPECT_EQ(linha(5, "STATUS, MOTIVO_CANCELAMENTO, CHAR_LENGTH(PROTOCOLO_CANCELAMENTO)"),
              QStringList{QStringLiteral("MDFE Cancelado|DESISTENCIA ABC|15")});
    // One event is left in the component: the refused attempt added none. The XML checked is the
    // processed event, which joins the request and the authority's answer.
    const auto& eventos = componentes_fiscais().ZxMDFe.EventoMDFe().Evento;
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(invalidoPeloSchema(QString::fromStdString(eventos[0].RetInfEvento.XMLEvento),
                                 "procEventoMDFe_v3.00.xsd"),
              "");
}

// Closing names the unloading city of the last document row and its state; the row keeps the
// closing's protocol and the event is valid.
TEST_F(GerenciarMDFeTest, ClosingAtTheLastDocumentsCity) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    manifesto(5, QStringLiteral("MDFE Gerado"));
    // This row makes Rio the last city. The manifest's final state is still PR, so a closing that
    // took its state from there would send 41 and not 33.
    documento(5, 3, 3304557, "RIO DE JANEIRO");
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    ASSERT_EQ(linha(5, "STATUS"), QStringList{QStringLiteral("MDFE Autorizado")});
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btninutilizar"));
    // Closing asks its question and reports no success, so the confirmation is the one message
    // expected.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Deseja realmente encerrar o manifesto?")});
    EXPECT_EQ(linha(5, "STATUS, CHAR_LENGTH(PROTOCOLO_ENCERRAMENTO)"),
              QStringList{QStringLiteral("MDFE Encerrado|15")});
    const auto& eventos = componentes_fiscais().ZxMDFe.EventoMDFe().Evento;
    ASSERT_EQ(eventos.size(), 1u);
    const QString xml = QString::fromStdString(eventos[0].RetInfEvento.XMLEvento);
    EXPECT_EQ(invalidoPeloSchema(xml, "procEventoMDFe_v3.00.xsd"), "");
    // State 33 has to match the first two digits of city 3304557: both come from the same document
    // row.
    EXPECT_TRUE(xml.contains(QStringLiteral("<cUF>33</cUF>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<cMun>3304557</cMun>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dtEnc>") +
                             QDate::currentDate().toString(Qt::ISODate) +
                             QStringLiteral("</dtEnc>")));
    // Closed here, it is not closed again.
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(listados(d), QStringList{QStringLiteral("5")});
    EXPECT_FALSE(d.habilitado(QStringLiteral("btninutilizar")));
}

// Cancelled or closed at the authority but authorised here: "Consultar" sets the row right with
// the protocol of the event the answer lists.
TEST_F(GerenciarMDFeTest, AQueryFollowsACancellationOrClosingMadeElsewhere) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    struct Caso {
        int numero;
        fiscal::TdfeTipoEvento tipo;
        const char* esperado;
        const char* mensagem;
    };
    static const Caso kCasos[] = {
        {6, fiscal::tevCancelamento, "MDFE Cancelado|15|<null>",
         "Atenção: Manifesto Nº 6.\r\rMotivo..: Cancelamento de MDF-e homologado"},
        {7, fiscal::tevEncerramento, "MDFE Encerrado|<null>|15",
         "Atenção: Manifesto Nº 7.\r\rMotivo..: Encerramento de MDF-e homologado"},
    };
    for (const Caso& c : kCasos) {
        // The row is already authorised here but has no protocol of any kind, so whatever protocol
        // is found at the end was stored by the query. The event is registered in the same turn,
        // while this manifest is the one loaded.
        autorizaFora(manifesto(c.numero, QStringLiteral("MDFE Autorizado")));
        eventoFora(c.tipo);
    }
    auto j = janela();
    Driver d(j.get());
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.numero);
        // Pressed again in each turn, because the query takes its manifest out of the authorised
        // list.
        d.tecla(Qt::Key_F10);
        // The position is looked up afresh: at first the list is 7, 6 and manifest 6 is in row 1.
        // Once it has left, 7 is alone in row 0.
        escolhe(d, listados(d).indexOf(QString::number(c.numero)));
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar"));
        EXPECT_EQ(mensagens().value(1), QString::fromUtf8(c.mensagem));
        // Exactly one of the two protocols is filled. The length of a null is null, so the other
        // column reads "<null>", and a protocol stored in the wrong column would show.
        EXPECT_EQ(
            linha(
                c.numero,
                "STATUS, CHAR_LENGTH(PROTOCOLO_CANCELAMENTO), CHAR_LENGTH(PROTOCOLO_ENCERRAMENTO)"),
            QStringList{QString::fromUtf8(c.esperado)});
    }
}

// Each action refuses an empty list and a status it does not take, focusing the list; each
// filter sets its buttons.
TEST_F(GerenciarMDFeTest, StatusRefusalsAndButtons) {
    struct Caso {
        int tecla;
        const char* botao;
        const char* mensagem;
    };
    // No row has the sent status, so F9 gives an empty list and the first four cases get the
    // refusal for that. The other filters list one manifest of a status that the action does not
    // take.
    static const Caso kCasos[] = {
        {Qt::Key_F9, "btnenviar", "Atenção: Não Existem Manifestos a serem Enviados. Verifique..."},
        {Qt::Key_F9, "btnconsultar",
         "Atenção: Não Existem Manifestos a serem Consultados. Verifique..."},
        {Qt::Key_F9, "btncancelar",
         "Atenção: Não Existem Manifestos a serem Cancelados. Verifique..."},
        {Qt::Key_F9, "btninutilizar",
         "Atenção: Não Existem Manifestos a serem Encerrados. Verifique..."},
        {Qt::Key_F7, "btnenviar",
         "Atenção: Manifesto com Status \"MDFE Pendente\". Somente é Possível Enviar Manifestos "
         "com Status \"MDFe Gerado\"."},
        {Qt::Key_F7, "btnconsultar",
         "Atenção: Manifesto com Status \"MDFE Pendente\". Impossível Consultar o Manifesto."},
        {Qt::Key_F8, "btncancelar",
         "Atenção: Manifesto com Status \"MDFE Gerado\". Somente é Possível Cancelar Manifesto com "
         "Status \"MDFe Autorizado\"."},
        {Qt::Key_F11, "btninutilizar",
         "Atenção: Manifesto com Status \"MDFE Cancelado\". Somente é Possível Encerrar Manifesto "
         "com Status \"MDFe Autorizado\"."},
        {Qt::Key_F7, "btnenviar_email",
         "Atenção: Para enviar E-Mail da MDF-e é necessário que a mesma esteja Autorizada. "
         "Verifique..."},
    };
    // The rows have no file, and inicia() is not called, so no authority is running: each action
    // has to refuse from the list and the status alone.
    for (const auto& [n, status] :
         {std::pair{11, "MDFE Pendente"}, {12, "MDFE Gerado"}, {13, "MDFE Cancelado"}}) {
        executa(QStringLiteral("INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, "
                               "EMISSAO, STATUS, TRANSPORTADORA, "
                               "VEICULO_TRACAO) VALUES (1, 1, %1, '2024-03-15', '%2', 40, 1)")
                    .arg(n)
                    .arg(QLatin1String(status))
                    .toStdString());
    }
    auto j = janela();
    Driver d(j.get());
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.botao);
        // The key comes before the forced enabling below, since choosing a filter sets the buttons
        // again. Messages are emptied in between so that the comparison sees the click alone.
        d.tecla(c.tecla);
        mensagens();
        // The actions are called whatever the button state: their own checks answer.
        d.controle<QPushButton>(QString::fromLatin1(c.botao))->setEnabled(true);
        d.clica(QString::fromLatin1(c.botao));
        // A single message is expected, which also shows that the refusal comes before the
        // confirmation question.
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    struct Estado {
        int tecla;
        const char* radio;
        const char* ligados;
    };
    // The names in `ligados` must follow the order of the loop below, because both sides are
    // compared as one string joined by spaces.
    static const Estado kEstados[] = {
        {Qt::Key_F7, "rbmdfe_pendente", ""},
        {Qt::Key_F8, "rbmdfe_gerado", "btnenviar btnconsultar btnvisualizar"},
        {Qt::Key_F9, "rbmdfe_enviado", "btnconsultar"},
        {Qt::Key_F10, "rbmdfe_autorizado",
         "btnconsultar btncancelar btninutilizar btnvisualizar btnimprimir btnenviar_email"},
        {Qt::Key_F11, "rbmdfe_cancelado", "btnconsultar"},
        {Qt::Key_F12, "rbmdfe_encerrado", "btnconsultar btnvisualizar btnimprimir"},
    };
    for (const Estado& e : kEstados) {
        SCOPED_TRACE(e.radio);
        // The cases above left buttons enabled by hand. The last one enabled the mail button under
        // F7, and F7 comes first here with no button expected, so the filter has to switch buttons
        // off as well as on.
        d.tecla(e.tecla);
        EXPECT_TRUE(d.controle<QRadioButton>(QString::fromLatin1(e.radio))->isChecked());
        QStringList ligados;
        for (const char* b : {"btnenviar", "btnconsultar", "btncancelar", "btninutilizar",
                              "btnvisualizar", "btnimprimir", "btnenviar_email"}) {
            if (d.habilitado(QString::fromLatin1(b))) {
                ligados << QString::fromLatin1(b);
            }
        }
        EXPECT_EQ(ligados.join(QLatin1Char(' ')), QString::fromLatin1(e.ligados));
    }
    EXPECT_EQ(d.controle<QPushButton>(QStringLiteral("btninutilizar"))->text(),
              QStringLiteral("Encerrar"));
    EXPECT_TRUE(j->isVisible());
}

// The page drawn from the rows, read by pdftotext and zbarimg: the key in its groups and as Code
// 128, the quantities by kind, the drivers latest first, the weight in Brazilian form, and the
// warning on a manifest not authorised; no network is needed.
TEST_F(GerenciarMDFeTest, ThePrintoutDrawnFromTheRows) {
    // The key is stored in the row with no file behind it, and inicia() is not called, so the page
    // can come from the database alone.
    const QString chave = QString::fromStdString(mdfe::ChaveMDFeTransportado(5));
    executa(
        "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, EMISSAO, HORA, STATUS, "
        "TRANSPORTADORA, "
        "VEICULO_TRACAO, VEICULO_REBOQUE_01, IDENTIFICACAO_ARQUIVO_XML, PESO_TOTAL_MERCADORIA, "
        "TIPO_DOCUMENTO, "
        "UF_FINAL_DESCARREGAMENTO, PROTOCOLO_ENVIO) VALUES (1, 1, 5, '2024-03-10', '14:30', 'MDFE "
        "Gerado', 40, 1, 2, '" +
        chave.toStdString() + "-mdfe.xml', 12500.5, 'NFe', 'PR', NULL)");
    // Three documents of a manifest whose kind is NFe: the count of 3 has to land in the NF-e
    // column and leave the others at zero.
    for (int seq = 1; seq <= 3; ++seq) {
        documento(5, seq, 4106902, "CURITIBA");
    }
    executa(
        "INSERT INTO MOV_IT_MANIFESTO_CI_CARREGA (EMPRESA, SERIE, NUMERO, SEQ, CIDADE) VALUES (1, "
        "1, 5, 1, 3550308)");
    // Latest first is neither alphabetical nor reverse alphabetical order for these names, so a
    // page sorted by name would fail the check below.
    static const char* const kCondutores[][2] = {
        {"PRIMEIRO MOTORISTA", "529.982.247-25"},
        {"SEGUNDO MOTORISTA", "111.444.777-35"},
        {"TERCEIRO MOTORISTA", "123.456.789-09"},
        {"QUARTO MOTORISTA", "987.654.321-00"},
    };
    for (int i = 0; i < 4; ++i) {
        executa(QStringLiteral("INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, "
                               "CPF) VALUES (%1, 40, '%2', '%3')")
                    .arg(i + 1)
                    .arg(QLatin1String(kCondutores[i][0]), QLatin1String(kCondutores[i][1]))
                    .toStdString());
        // Sequence and driver code are the same number, so driver 4, QUARTO, is the latest on the
        // manifest.
        executa(QStringLiteral("INSERT INTO MOV_IT_MANIFESTO_CONDUTOR (EMPRESA, SERIE, NUMERO, "
                               "SEQ, CONDUTOR) VALUES (1, 1, 5, %1, %1)")
                    .arg(i + 1)
                    .toStdString());
    }
    // Another carrier's driver under the same code is not the manifest's.
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_TRANSPORTADORA) VALUES (39, '1', '1', '1', 'OUTRA "
        "TRANSPORTADORA', '2')");
    // Code 2 now exists for carriers 39 and 40. Drivers joined by code alone would bring this one
    // onto the page.
    executa(
        "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES (2, 39, "
        "'MOTORISTA ALHEIO', "
        "'222.333.444-05')");
    auto j = janela();
    Driver d(j.get());
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("5")});
    const QString gerado = visualiza(d, QStringLiteral("gerado"));
    const QString texto = textoPdf(gerado);
    // The issuer is the company, as the document names it, not the carrier's person.
    const QString emitente = linhas(QStringLiteral("SELECT NOME FROM CAD_EMPRESA WHERE CADASTRO = 1")).value(0);
    EXPECT_FALSE(texto.contains(QStringLiteral("TRANSPORTES RAPIDO LTDA"))) << texto.toStdString();
    // The weight stored as 12500.5 is printed with a comma and two decimals and without a
    // thousands separator. Both plates are required, so tractor and trailer have to be printed.
    for (const QString& parte :
         {transporte::chave_mdfe_formatada(chave), QStringLiteral("DAMDFE"), QStringLiteral("FL"),
          QStringLiteral("1/1"), QStringLiteral("12500,50"),
          emitente, QStringLiteral("ABC-1D23"),
          QStringLiteral("REB-0001")}) {
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    }
    EXPECT_TRUE(
        textoPdf(gerado, true).contains(QStringLiteral("Manifesto não Autorizado pela SEFAZ")));
    // The 44 digits get 15 separators. The beginning checked next holds 34 digits and 12 of them:
    // state, year and month, tax number, model 58, series and number. The remaining ten digits
    // take the other three.
    EXPECT_EQ(transporte::chave_mdfe_formatada(chave).size(), 44 + 15);
    EXPECT_TRUE(transporte::chave_mdfe_formatada(chave).startsWith(
        QStringLiteral("35.1905.11.444.777/0001-61-58-001-000.000.005-")))
        << transporte::chave_mdfe_formatada(chave).toStdString();
    // Quantities: the NF-e column holds the three rows.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Qtd\\. NF-e.*\\n\\s*0\\s+0\\s+3\\s+0\\s+12500,50"))
            .match(texto)
            .hasMatch());
    const QStringList ordem = {QStringLiteral("QUARTO"), QStringLiteral("TERCEIRO"),
                               QStringLiteral("SEGUNDO"), QStringLiteral("PRIMEIRO")};
    // Each search starts where the previous name was found, so a name printed earlier than its
    // turn is not found. A miss gives -1, which is not above 0 - 1, and the check fails.
    qsizetype pos = 0;
    for (const QString& nome : ordem) {
        const qsizetype achado = texto.indexOf(nome + QStringLiteral(" MOTORISTA"), pos);
        EXPECT_GT(achado, pos - 1) << nome.toStdString();
        pos = achado;
    }
    // The bars hold the 44 plain digits, without the separators of the printed key.
    EXPECT_TRUE(
        fiscal::testes::CodigosNaPagina(gerado, 1).contains(QStringLiteral("CODE-128:") + chave));
    EXPECT_FALSE(texto.contains(QStringLiteral("ALHEIO")));

    // Authorised, with a CT-e kind: no warning, the CT-e column counts.
    executa(
        "UPDATE MOV_MANIFESTO_DOC_ELETRONICO SET STATUS = 'MDFE Autorizado', TIPO_DOCUMENTO = "
        "'CTe', "
        "PROTOCOLO_ENVIO = '935240000000001' WHERE NUMERO = 5");
    // The row was changed behind the open window. Choosing the authorised filter lists it again
    // with its new status, and the next preview is drawn from that.
    d.tecla(Qt::Key_F10);
    const QString autorizado = textoPdf(visualiza(d, QStringLiteral("autorizado")));
    // The file is the one visualiza() has just saved under this name. It is read a second time in
    // drawing order, the mode in which the warning was found on the first page.
    EXPECT_FALSE(textoPdf(pastaTemporaria() + QStringLiteral("/autorizado.pdf"), true)
                     .contains(QStringLiteral("Autorizado pela")));
    EXPECT_TRUE(autorizado.contains(QStringLiteral("935240000000001")));
    // The same three documents now count in the first column, as CT-e, with zeros in the other
    // three. The pattern allows one other word ahead of the figures on the line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*\\S*\\s*3\\s+0\\s+0\\s+0\\s+12500,50"))
                    .match(autorizado)
                    .hasMatch())
        << autorizado.toStdString();
    EXPECT_EQ(mensagens(), QStringList());
}

// The road of one manifest generated from its rows: sent and authorised, printed, closed at its
// last document's city, and queried again once closed.
TEST_F(GerenciarMDFeTest, AGeneratedManifestIsSentPrintedAndClosed) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    // Generating the XML needs more of the company than the other tests do: registration, address,
    // carrier registry and series. The session was loaded by inicia(), so it has to be loaded
    // again after these updates.
    executa(
        "UPDATE CAD_EMPRESA SET INSCRICAO_ESTADUAL = '110.042.490.114', NOME = 'TRANSPORTES RAPIDO "
        "LTDA', "
        "FANTASIA = 'RAPIDO', ENDERECO = 'RUA DAS CARGAS', NUMERO = 100, BAIRRO = 'CENTRO', CIDADE "
        "= 3550308, "
        "NOME_CIDADE = 'SAO PAULO', CEP = '01001-000', FONE_01 = '(11) 3333-4444', "
        "REGISTRO_TRANSPORTE_RODOVIARIO = '12345678', SERIE_MDFE = 1 WHERE CADASTRO = 1");
    executa("UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET CODIGO_ESTADO_IBGE = 35 WHERE ESTADO = 'SP'");
    carrega_dados_sessao();
    // The route runs from SP to PR, matching the loading city and the final state of the manifest
    // below.
    executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (7, 'SAO PAULO - CURITIBA')");
    executa("INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 1, 'SP')");
    executa("INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (7, 2, 'PR')");
    executa(
        "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES (1, 40, "
        "'JOSE DA SILVA', "
        "'123.456.789-09')");
    // Pending, with no key and no file name: both must come from the generation, unlike the rows
    // of manifesto(), which bring their own. The driver and the documents inserted below must be
    // there before the XML is generated.
    executa(
        "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, CODIGO_NUMERICO, "
        "EMISSAO, HORA, STATUS, ROTA, "
        "UNIDADE_MEDIDA_CARGA, TIPO_DOCUMENTO, MODALIDADE_TRANSPORTE, FORMA_EMISSAO, "
        "TRANSPORTADORA, VEICULO_TRACAO, "
        "VEICULO_REBOQUE_01, VALOR_TOTAL_MERCADORIA, PESO_TOTAL_MERCADORIA, "
        "UF_FINAL_DESCARREGAMENTO, "
        "TIPO_RESPONSAVEL_SEGURO, RESPONSAVEL, SEGURADORA, NUMERO_APOLICE, NUMERO_AVERBACAO) "
        "VALUES (1, 1, 8, 4719, "
        "CURRENT_DATE, '10:00', 'MDFE Pendente', 7, 'KG', 'CTe', 'Rodoviário', 'Normal', 40, 1, 2, "
        "15000.5, 1234.5, "
        "'PR', 'Emitente do MDF-e', 40, 40, 'APO-123', 'AVER-0001')");
    documento(8, 1, 3550308, "SAO PAULO");
    documento(8, 2, 4106902, "CURITIBA");
    executa(
        "INSERT INTO MOV_IT_MANIFESTO_CONDUTOR (EMPRESA, SERIE, NUMERO, SEQ, CONDUTOR) VALUES (1, "
        "1, 8, 1, 1)");
    executa(
        "INSERT INTO MOV_IT_MANIFESTO_CI_CARREGA (EMPRESA, SERIE, NUMERO, SEQ, CIDADE) VALUES (1, "
        "1, 8, 1, 3550308)");
    // Company, series and number pick the row. An empty or short key means that generation failed,
    // and its messages then explain why.
    const QString chave = transporte::gera_arquivo_xml(1, 1, 8);
    ASSERT_EQ(chave.size(), 44) << mensagens().join(QLatin1Char('\n')).toStdString();
    // The stored name is the 44 digits of the key plus the nine characters of "-mdfe.xml".
    EXPECT_EQ(linha(8, "STATUS, CHAR_LENGTH(IDENTIFICACAO_ARQUIVO_XML)"),
              QStringList{QStringLiteral("MDFE Gerado|53")});
    mensagens();

    auto j = janela();
    Driver d(j.get());
    ASSERT_EQ(listados(d), QStringList{QStringLiteral("8")});
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: MDFe(s) autorizado(s) com sucesso!"))
        << sim->Erros();
    ASSERT_EQ(linha(8, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO)"),
              QStringList{QStringLiteral("MDFE Autorizado|15")});

    // The preview follows the authorisation, and the key on the page and in the bars must be the
    // one that the generation returned.
    const QString pdf = visualiza(d, QStringLiteral("gerado_autorizado"));
    EXPECT_TRUE(textoPdf(pdf).contains(transporte::chave_mdfe_formatada(chave)));
    EXPECT_TRUE(
        fiscal::testes::CodigosNaPagina(pdf, 1).contains(QStringLiteral("CODE-128:") + chave));

    messages().answers = {true};
    d.clica(QStringLiteral("btninutilizar"));
    EXPECT_EQ(linha(8, "STATUS, CHAR_LENGTH(PROTOCOLO_ENCERRAMENTO)"),
              QStringList{QStringLiteral("MDFE Encerrado|15")})
        << mensagens().join(QLatin1Char('\n')).toStdString();
    // at() throws when the closing registered no event, which fails the test instead of reading
    // past the end of the list.
    const QString evento = QString::fromStdString(
        componentes_fiscais().ZxMDFe.EventoMDFe().Evento.at(0).RetInfEvento.XMLEvento);
    EXPECT_EQ(invalidoPeloSchema(evento, "procEventoMDFe_v3.00.xsd"), "");
    // Curitiba is the city of document 2, the last one. State and city are searched as one text,
    // so their order and adjacency are checked too.
    EXPECT_TRUE(evento.contains(QStringLiteral("<cUF>41</cUF><cMun>4106902</cMun>")))
        << evento.toStdString();

    // The closed manifest now sits under F12. Querying it repeats the authority's answer and must
    // leave the row closed.
    d.tecla(Qt::Key_F12);
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnconsultar"));
    EXPECT_EQ(
        mensagens().value(1),
        QStringLiteral("Atenção: Manifesto Nº 8.\r\rMotivo..: Encerramento de MDF-e homologado"));
    EXPECT_EQ(linha(8, "STATUS"), QStringList{QStringLiteral("MDFE Encerrado")});
}

// The mail of an authorised manifest: its page as "MDFE_" + number + ".pdf" in the program's
// temporary folder, to the company's MDF-e address and the accounting office.
TEST_F(GerenciarMDFeTest, TheMailOfAnAuthorisedManifest) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    inicia();
    net::teste::ServidorSmtp smtp;
    arquivo_ca_email = QString::fromStdString(net::teste::ServidorSmtp::ArquivoCA());
    // The probe is replaced so that sending does not depend on a real connection. This global and
    // the CA file are put back by TearDown.
    sonda_conexao_internet = [] { return true; };
    {
        db::Statement st(
            dm->Firebird,
            R"sql(INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SENHA,
            SERVIDOR_SAIDA, PORTA_SAIDA, USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO)
            VALUES (1, 'TRANSPORTES', 'loja@teste.local', :SENHA, '127.0.0.1', :PORTA, '2', 'TLS', '1', '1'))sql");
        // The password is stored enciphered, as bytes, by the program's own function, so that
        // sending can recover it. The port is known once the test server is running, hence a
        // parameter.
        st.param("SENHA") = db::Value::bytes(
            cifra_senha_email(QString::fromStdString(smtp.opcoes().senha)).toStdString());
        st.param("PORTA") = smtp.Porta();
        st.execute();
    }
    executa(
        "UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = 1, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
        "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    executa(
        "UPDATE CAD_EMPRESA SET EMAIL_MDFE = 'mdfe@exemplo.com.br', ENVIA_XML_NFE_CONTABILIDADE = "
        "'2', "
        "EMAIL_CONTABILIDADE = 'contabil@exemplo.com.br' WHERE CADASTRO = 1");
    // The user's mail account and the company's addresses were changed after inicia() loaded the
    // session, so it is loaded again before the window uses them.
    carrega_dados_sessao();
    // The page is written to this folder, which may not exist on a test machine. An existing
    // folder is no error.
    QDir().mkpath(obtem_diretorio_temp());
    const QString chave = manifesto(5, QStringLiteral("MDFE Gerado"));
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    ASSERT_EQ(linha(5, "STATUS"), QStringList{QStringLiteral("MDFE Autorizado")});
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar_email"));
    auto enviadas = smtp.Eventos("mensagem");
    // Two addresses make two separate messages, not one message with two recipients. The size is
    // asserted because the first message is opened below.
    ASSERT_EQ(enviadas.size(), 2u) << mensagens().join(QLatin1Char('\n')).toStdString();
    QStringList para;
    for (const QJsonObject& e : enviadas) {
        para << e["para"].toArray().at(0).toString();
    }
    // The order counts as well: the company's address is served before the accounting office.
    EXPECT_EQ(para, (QStringList{QStringLiteral("mdfe@exemplo.com.br"),
                                 QStringLiteral("contabil@exemplo.com.br")}));
    const QJsonObject m = net::teste::ServidorSmtp::LeMensagem(enviadas[0]["arquivo"].toString());
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Comunicado da Emissão do MDF-e 5"));
    const QJsonArray partes = m["partes"].toArray();
    // The text comes first, then the page, then the signed XML under its key. The count is
    // asserted before the parts are read by position.
    ASSERT_EQ(partes.size(), 3);
    EXPECT_TRUE(partes[0].toObject()["texto"].toString().contains(
        QStringLiteral("Segue em anexo o Manifesto Eletrònico de Documentos Fiscais numero 5.")));
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QStringLiteral("MDFE_5.pdf"));
    EXPECT_EQ(partes[2].toObject()["arquivo"].toString(), chave + QStringLiteral("-mdfe.xml"));
    // The folder's path already ends in a separator, so the name is appended directly. The PDF is
    // still there after the sending, and its key shows that it is the page of this manifest.
    const QString pdf = obtem_diretorio_temp() + QStringLiteral("MDFE_5.pdf");
    EXPECT_TRUE(textoPdf(pdf).contains(transporte::chave_mdfe_formatada(chave)));
}

}  // namespace
}  // namespace zx::test
