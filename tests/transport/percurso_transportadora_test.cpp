// The road of a carrier through its fiscal windows, each opened by name as the menu does: a
// driver registered, a CT-e typed and saved with its XML, sent from the management list and
// authorised by the simulator, its DACTE read by outside tools; a correction letter registered
// and printed; a manifest of that CT-e saved, generated, authorised, printed and closed; a
// second CT-e authorised and cancelled. After each stage the database, the stored files and the
// authority's answers to a query say what the stage did.

#include "../fiscal/layouts/layouts_fixtures.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "platform/report/preview_window.h"
#include "support/processos_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/impressao_carta_correcao_cte.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte.h"
#include "transport/umov_manifesto_documento_fiscal.h"
#include "transport/umov_manifesto_documento_fiscal_gerenciar.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace {

using fiscal::componentes_fiscais;
using transporte::Tfrmmov_conhecimento_transporte;
using transporte::Tfrmmov_manifesto_documento_fiscal;

// The names under which windows are looked up by criaTela, and by which comJanelas reports the
// ones that opened. They must match the registered names exactly, since nothing else ties the test
// to a window.
const QString kTelaRoadCondutor = QStringLiteral("frmcad_condutor_veiculo");
const QString kTelaRoadCte = QStringLiteral("frmmov_conhecimento_transporte");
const QString kTelaRoadGerenciarCte =
    QStringLiteral("frmmov_conhecimento_transporte_gerenciar_cte");
const QString kTelaRoadCarta = QStringLiteral("frmmov_carta_correcao_cte");
const QString kTelaRoadMdfe = QStringLiteral("frmmov_manifesto_documento_fiscal");
const QString kTelaRoadGerenciarMdfe =
    QStringLiteral("frmmov_manifesto_documento_fiscal_gerenciar");
const QString kTelaRoadPreview = QStringLiteral("frmvisualizacao_relatorio");

// The carrier registered under the company's own CNPJ, and its driver's CPF.
constexpr int kRoadTransportadora = 800;
// Stored form of the driver's CPF. Stage 1 types the bare digits 52998224725 and expects this
// punctuated text in the database, so the window's formatting is checked as well.
const QString kRoadCpf = QStringLiteral("529.982.247-25");

// Text of the PDF as pdftotext writes it to standard output, with -layout keeping words near their
// place on the page. A failed run is reported here and the caller still gets whatever was written,
// so its own text checks fail too.
QString textoPdfRoad(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(aguardaFim(p)) << pdf.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// xmllint's complaint about `xml` against `xsd` of the schema folder `pasta`; empty when valid.
std::string invalidoRoad(const QString& xml, const char* pasta, const char* xsd) {
    // The folder is removed when the function returns, so the file lasts just long enough for
    // xmllint to read it.
    QTemporaryDir dir;
    const std::string arquivo = dir.path().toStdString() + "/doc.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint starts. Giving it a name would leave the text possibly unwritten while
    // the tool runs. Binary mode keeps the bytes as they came.
    std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
    std::string saida;
    const int r = crypto::teste::Executa(
        "xmllint", {"--noout", "--schema", pastaSchemas(pasta) + "/" + xsd, arquivo}, saida);
    return r == 0 ? std::string() : saida;
}

// The key in its eleven groups of four, as the DACTE prints it.
QString chaveEmGruposRoad(const QString& chave) {
    QStringList grupos;
    // A 44-digit key gives starts 0, 4, ... 40, hence eleven groups joined by ten spaces. On a
    // length that is no multiple of four, mid() stops at the end and the last group is shorter.
    for (int i = 0; i < chave.size(); i += 4) {
        grupos << chave.mid(i, 4);
    }
    return grupos.join(QLatin1Char(' '));
}

// Fixture that adds to the freight fixture a local authority, the carrier's own registrations and
// hooks recording which files would be opened. Its helpers open windows by name, save through the
// keyboard and read results back with SQL, so a stage is judged by stored data and not by what the
// window shows alone.
class PercursoTransportadoraTest : public FreteFaixaCepTest {
protected:
    // The order matters: the simulator must exist before its address can be written into the
    // service files, and those files, the CA setting and the company's row are in place before the
    // two components are configured from them.
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("mdfe-3.00");
        FreteFaixaCepTest::SetUp();
        // A fatal failure or a skip in the base SetUp leaves just that function. Without this test
        // the code below would go on with an environment that was never completed.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Registers the transport windows so that abreRoad can create them by name.
        registra_telas_transporte();
        // One simulator on loopback answers for both the CT-e and the MDF-e services.
        sim_ = std::make_unique<net::teste::Simulador>(std::vector<std::string>{
            "--schemas-cte", pastaSchemas("cte-3.00a"), "--schemas-cte-dist",
            pastaSchemas("cte-3.00"), "--schemas-mdfe", pastaSchemas("mdfe-3.00")});
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << servicos_cte_teste(sim_->Url("/ws/"));
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
            << servicos_mdfe_teste(sim_->Url("/ws/"));
        // The simulator's certificate comes from its own test authority, so the application is
        // pointed at that CA file for its connections to the simulator.
        ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                          QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();

        for (const char* sql : {
                 // The carrier is the company itself; its tractor and the route of the trip.
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, CIDADE, TIPO_TRANSPORTADORA, "
                 "TRA_RNTRC) VALUES (800, 'TRANSPORTES AGUIA LTDA', '11.222.333/0001-81', "
                 "3550308, '2', '12345678')",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG) VALUES (800, 1, 'Tração', 'ABC1D23', "
                 "'SP', 8000, 0)",
                 "INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'CAPITAL - INTERIOR')",
                 "INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (5, 1, 'SP')",
                 // The field a correction letter may change.
                 "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
                 "NOME_CAMPO, TIPO_CAMPO) VALUES (1, 'OBSERVACAO', 'compl', 'xObs', 'Varchar')",
             }) {
            // Run in the order listed, parents first: carrier 800 before its vehicle, route 5
            // before its state. The codes 800, 1 and 5 are typed again in the stages below, so a
            // change here must be made there too.
            executa(sql);
        }
        // The text is a list of column assignments for the company's row. It gives manifests
        // series 1, the homologation environment and the same test certificate the environment
        // already holds for the company.
        empresa("SERIE_MDFE = 1, AMBIENTE_MDFE = 'Homologação', CERTIFICADO_DIGITAL_MDFE = '" +
                ambiente_->serie_empresa + "'");
        fiscal::configura_componente_cte();
        // The wait hook is replaced by an empty function, so a pause asked for through it takes no
        // time in the test. The manifest component gets the same treatment below.
        componentes_fiscais().ZxCTe.WebServices().Retorno->Espera = [](unsigned) {};
        componentes_fiscais().ZxCTe.Configuracoes().WebServices().DefineTimeOut(60000);
        fiscal::configura_componente_mdfe();
        componentes_fiscais().ZxMDFe.WebServices().Retorno->Espera = [](unsigned) {};
        componentes_fiscais().ZxMDFe.Configuracoes().WebServices().DefineTimeOut(60000);
        // Stands in for the desktop's file opener: the path is recorded and success reported, so
        // no outside program starts. Stage 3 compares the recorded list with the expected PDF. The
        // lambda holds this fixture's pointer, which is why TearDown has to clear it.
        abridor_arquivo_desktop = [this](const QString& a) {
            abertos_ << a;
            return true;
        };
        mostra_navegador = [this](const QString& a) { abertos_ << a; };
        // Reading the messages also empties the list. This call drops whatever the preparation
        // produced, so the first stage can expect an empty list.
        mensagens();
    }
    void TearDown() override {
        // Both hooks are global and point into this fixture, so they are cleared before it dies; a
        // later test calling them would otherwise reach a destroyed object. The document number
        // and series are globals as well and would carry over into the next window opened.
        abridor_arquivo_desktop = nullptr;
        mostra_navegador = nullptr;
        numero_documento = 0;
        serie_documento.clear();
        // Stops the simulator while the base environment still stands, before the base TearDown
        // takes that down.
        sim_.reset();
        FreteFaixaCepTest::TearDown();
    }

    // Opened as from its menu entry, which hands no document over.
    static std::unique_ptr<QDialog> abreRoad(const QString& tela) {
        // Cleared before the window is created, so that a number left by an earlier stage cannot
        // make it open on an existing document.
        numero_documento = 0;
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr) << tela.toStdString();
        if (j) {
            j->show();
            // Keys sent to the focused widget need an active window, otherwise
            // QApplication::focusWidget() may be null. The events are then processed so that
            // showing and activation have taken effect before the caller types. A null window has
            // been reported above and is returned as it is; callers test it.
            QApplication::setActiveWindow(j.get());
            QCoreApplication::processEvents();
        }
        return j;
    }
    // F10 on "Gravar", the questions answered in turn; what was shown.
    static QStringList gravaRoad(Driver& d, std::deque<bool> respostas) {
        // The answers go in before the key is pressed, because the questions are asked while F10
        // is being handled. They replace what was left from an earlier action, so a surplus answer
        // cannot slip into this one.
        messages().answers = std::move(respostas);
        // Focus moves to the button first, so the last edited field loses it and its value is
        // taken before the save.
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        return mensagens();
    }

    // A CT-e typed in the issuance window from sender 701 to recipient 702 with the shipper's
    // NF-e `nota`, the goods of 1,000.00 and 250 kg, lines of 150.00 and 12.50; saved and its
    // XML generated. Its number.
    int digitaCteRoad(int nota) {
        // t owns the window and j is the same object under its real type, needed for cabecalho().
        // The window is destroyed on return, so later stages find the CT-e in the database and not
        // in this form.
        auto t = abreRoad(kTelaRoadCte);
        auto* j = dynamic_cast<Tfrmmov_conhecimento_transporte*>(t.get());
        EXPECT_NE(j, nullptr);
        if (!j) {
            // ASSERT macros cannot be used in a function that returns a value. Zero is no number
            // the test accepts, so the caller's ASSERT_EQ ends the test here.
            return 0;
        }
        Driver d(j);
        // The pairs are value component and amount, typed with a decimal comma: component 2 with
        // 150,00 and component 8 with 12,50. The total is then 150.00 + 12.50 = 162.50, the figure
        // looked for later in the table, the XML and the DACTE.
        digita_cte(*j, QString::fromStdString(chave_nfe_recebimento(nota)),
                   {{QStringLiteral("2"), QStringLiteral("150,00")}, {QStringLiteral("8"), QStringLiteral("12,50")}});
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), 162.5);
        // Read before the save, so the result does not depend on what the window shows afterwards.
        const int numero = d.texto(QStringLiteral("edtnumero")).toInt();
        // One answer for one question: yes to generating the XML. Comparing the whole list also
        // proves that no warning or error was shown with it.
        EXPECT_EQ(gravaRoad(d, {true}),
                  QStringList{QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML do "
                                             "Conhecimento de Transporte ?")});
        return numero;
    }

    // The chosen columns of the CT-e, a string for each row with the values joined by "|". The
    // column text is put into the SQL as it stands and must hold no "%" followed by a digit, which
    // the second arg() would replace. Rows are found by number alone, enough while the test has a
    // single company and series.
    QStringList cteRoad(int numero, const char* colunas) {
        return linhas(QStringLiteral("SELECT %1 FROM MOV_CONHECIMENTO_TRANSPORTE WHERE NUMERO = %2")
                          .arg(QLatin1String(colunas))
                          .arg(numero));
    }

    // The same reading for the manifest table, with the same limits on the column text and on
    // finding rows by number.
    QStringList mdfeRoad(int numero, const char* colunas) {
        return linhas(
            QStringLiteral("SELECT %1 FROM MOV_MANIFESTO_DOC_ELETRONICO WHERE NUMERO = %2")
                .arg(QLatin1String(colunas))
                .arg(numero));
    }
    // `acao` opens the report preview, which is saved as PDF; its path.
    QString pdfDaPreviaRoad(const std::function<void()>& acao, const QString& nome) {
        // The file goes into the fixture's own temporary folder, so it can still be read after
        // this function returns and disappears with the fixture.
        const QString pdf = pasta_.path() + QLatin1Char('/') + nome + QStringLiteral(".pdf");
        // comJanelas runs the action and hands the window it opens to the listed handler. The
        // ASSERT inside the lambda leaves the lambda alone; the action still returns and the check
        // below runs. That check demands exactly one window, the report preview.
        const QStringList abertas =
            comJanelas(acao, {[&](Driver& p) {
                           auto* janela = dynamic_cast<report::PreviewWindow*>(p.janela());
                           ASSERT_NE(janela, nullptr);
                           janela->savePdf(pdf);
                       }});
        EXPECT_EQ(abertas, QStringList{kTelaRoadPreview});
        return pdf;
    }

    // Null until SetUp has the schema folders to start it with. Its Erros() text is added to
    // failure messages, so a refused request shows the authority's side too.
    std::unique_ptr<net::teste::Simulador> sim_;
    // Paths given to either hook, the file opener or the browser, in order of arrival.
    QStringList abertos_;
    QTemporaryDir pasta_;
};

// A single long test, because the stages feed one another: the driver and the CT-e's key go into
// the manifest, and the final state depends on them all. ASSERT guards values that later steps
// build on; EXPECT lets the road go on and report more than one difference.
TEST_F(PercursoTransportadoraTest, ACarriersRoadFromCteToClosedManifest) {
    // 1. The driver, registered in its window for the carrier.
    {
        auto j = abreRoad(kTelaRoadCondutor);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        // Typed in lower case on purpose: the row below must hold JOÃO DA ESTRADA, so the change
        // to capitals has to work for the accented letter too.
        d.digita(QStringLiteral("edtnome"), QStringLiteral("joão da estrada"));
        d.digita(QStringLiteral("edtcpf"), QStringLiteral("52998224725"));
        d.digita(QStringLiteral("edttransportadora"), QString::number(kRoadTransportadora));
        // Leaving the carrier field triggers the lookup of its name, so the focus goes back to the
        // name before the result is read.
        d.foca(QStringLiteral("edtnome"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")),
                  QStringLiteral("TRANSPORTES AGUIA LTDA"));
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
    }
    // The driver gets code 1, the first in an empty table. Stage 5 relies on that number when its
    // substitute search window returns 1.
    EXPECT_EQ(
        linhas(
            QStringLiteral("SELECT CADASTRO, NOME, CPF, TRANSPORTADORA FROM CAD_CONDUTOR_VEICULO")),
        QStringList{
            QStringLiteral("1|JOÃO DA ESTRADA|%1|%2").arg(kRoadCpf).arg(kRoadTransportadora)});

    // 2. The CT-e typed, saved and its XML generated in the same save.
    const int cte = digitaCteRoad(1);
    // Numbering starts at 1. A return of 0 from the helper also stops here, before the key is read
    // from a row that does not exist.
    ASSERT_EQ(cte, 1);
    // The save stores the row and generates the XML, so the status is already "CTE Gerada" and a
    // lot number is set. The cast fixes two decimals, giving "162.50" whatever the column's own
    // scale.
    EXPECT_EQ(cteRoad(cte,
                      "STATUS, REMETENTE, DESTINATARIO, CIDADE_DESTINATARIO, "
                      "CAST(TOTAL AS NUMERIC(15,2)), NUMERO_LOTE_CTE"),
              QStringList{QStringLiteral("CTE Gerada|701|702|3509502|162.50|1")});
    // The payer is neither sender 701 nor recipient 702 but a third party, so its code and name
    // are stored with the CT-e.
    EXPECT_EQ(cteRoad(cte, "TIPO_TOMADOR, TOMADOR, NOME_TOMADOR"),
              QStringList{QStringLiteral("Outro|705|ATACADO PAGADOR LTDA")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONHECIMENTO_TIPO_VALOR, CAST(VALOR AS "
                                    "NUMERIC(15,2)), SOMA_TOTAL FROM MOV_IT_CONHECIMENTO_VALOR "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("2|150.00|Sim"), QStringLiteral("8|12.50|Sim")}));
    // The stored key may be spaced in groups; the spaces are removed so that it compares with the
    // bare key that was typed.
    EXPECT_EQ(linhas(QStringLiteral("SELECT REPLACE(ARQUIVO_XML_NFE, ' ', '') FROM "
                                    "MOV_IT_CONHECIMENTO_TRANSPORTE")),
              QStringList{QString::fromStdString(chave_nfe_recebimento(1))});
    const QStringList arquivo = cteRoad(cte, "IDENTIFICACAO_ARQUIVO_XML_CTE");
    ASSERT_EQ(arquivo.size(), 1);
    // The file name is the 44-digit access key followed by "-cte.xml". The key is cut from it here
    // and serves the rest of the test: PDF name, barcode, letter and manifest.
    const QString chave_cte = arquivo[0].left(44);
    ASSERT_EQ(arquivo[0], chave_cte + QStringLiteral("-cte.xml"));
    {
        // The signed file waiting to be sent: valid and its signature verified.
        QFile f(fiscal::pasta_documentos_cte() + QLatin1Char('/') + arquivo[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QString xml = QString::fromUtf8(f.readAll());
        // Before sending, the file is the bare CT-e and is held against cte_v3.00.xsd. After
        // authorisation the stored XML carries the protocol and has to satisfy procCTe_v3.00.xsd
        // instead.
        EXPECT_EQ(invalidoRoad(xml, "cte-3.00a", "cte_v3.00.xsd"), "");
        std::string saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml.toStdString(), "infCte", saida)) << saida;
        // The XML writes the total with a decimal point, unlike the comma typed in the window.
        EXPECT_TRUE(xml.contains(QStringLiteral("<vTPrest>162.50</vTPrest>"))) << xml.toStdString();
    }

    // 3. Sent from the management list, authorised; the query finds it authorised too.
    {
        auto j = abreRoad(kTelaRoadGerenciarCte);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        EXPECT_EQ(
            textosColuna(d.controle<QTableView>(QStringLiteral("dbconhecimento_transporte")), 1),
            QStringList{QString::number(cte)});
        // Two questions come up: the sending is confirmed and the printing afterwards declined,
        // since the DACTE has its own step below. The second question is therefore item 1 of the
        // messages.
        messages().answers = {true, false};
        d.clica(QStringLiteral("btnenviar"));
        const QStringList m = mensagens();
        EXPECT_EQ(m.value(1), QStringLiteral("Confirmação: Envio concluído. Deseja imprimir os "
                                             "Conhecimentos de Transporte enviados?"))
            << m.join(QLatin1Char('\n')).toStdString() << sim_->Erros();
        // The protocol's value is not fixed, so its length is checked: 15 characters. Everything
        // below needs an authorised CT-e, hence the ASSERT.
        ASSERT_EQ(cteRoad(cte, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"),
                  QStringList{QStringLiteral("CTE Autorizada|15")});
        const QStringList xml = cteRoad(cte, "ARQUIVO_XML_CTE");
        ASSERT_EQ(xml.size(), 1);
        EXPECT_EQ(invalidoRoad(xml[0], "cte-3.00a", "procCTe_v3.00.xsd"), "");

        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar"));
        // Item 0 is the confirmation and item 1 the authority's reply. value(1) gives an empty
        // string when there is no reply, so the check fails instead of reading past the list. The
        // cut word matches both genders of the ending.
        EXPECT_TRUE(mensagens().value(1).contains(QStringLiteral("Autorizad"))) << sim_->Erros();
        EXPECT_EQ(cteRoad(cte, "STATUS"), QStringList{QStringLiteral("CTE Autorizada")});

        // The DACTE as PDF, read by pdftotext and zbarimg.
        abertos_.clear();
        // The button writes the PDF beside the XML in the CT-e folder and hands it to the opener
        // hook. Comparing the whole list, emptied just before, shows that this file and no other
        // was opened.
        d.clica(QStringLiteral("btnvisualizar"));
        const QString pdf = fiscal::pasta_documentos_cte() + QLatin1Char('/') + chave_cte +
                            QStringLiteral("-cte.pdf");
        ASSERT_EQ(abertos_, QStringList{pdf});
        const QString texto = textoPdfRoad(pdf);
        // Places where a wrong field would show: both keys in groups of four, the recipient's city
        // with state and code, two registrations, and the amounts printed with a comma.
        for (const QString& parte :
             {chaveEmGruposRoad(chave_cte), QStringLiteral("CAMPINAS - SP - 3509502"),
              QStringLiteral("22.333.444/0001-81"), QStringLiteral("44.555.666/0001-81"),
              QStringLiteral("12,50"), QStringLiteral("162,50"),
              chaveEmGruposRoad(QString::fromStdString(chave_nfe_recebimento(1)))}) {
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString();
        }
        // The barcode is decoded from the drawn page, so it must be readable and carry the key
        // without the spaces of the printed text.
        EXPECT_TRUE(fiscal::testes::CodigosNaPagina(pdf, 1).contains(QStringLiteral("CODE-128:") +
                                                                     chave_cte));
    }
    // 4. A correction letter changing the CT-e's remark, sent from its window and registered.
    {
        auto j = abreRoad(kTelaRoadCarta);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        d.digita(QStringLiteral("edtnumero_cte"), QString::number(cte));
        // Leaving the CT-e number lets the window load that document before the grid is used.
        d.foca(QStringLiteral("edtnumero"));
        QApplication::setActiveWindow(j.get());
        auto* g = d.controle<QTableView>(QStringLiteral("dbcarta_correcao_cte"));
        g->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Both texts go to whatever widget holds the focus, so the grid must have it first. "1" is
        // the correctable field inserted by SetUp, OBSERVACAO, and the second text its new value;
        // the row read below shows them in those two columns.
        teclas_no_foco(QStringLiteral("1"));
        teclas_no_foco(QStringLiteral("ENTREGA NO PORTAO 2"));
        const QStringList m = gravaRoad(d, {true});
        // The confirmation question is in the list as well, so the success notice is searched for
        // and not compared by position.
        EXPECT_TRUE(
            m.contains(QStringLiteral("Atenção: Carta de Correção Eletrônica gerada com sucesso.")))
            << m.join(QLatin1Char('\n')).toStdString() << sim_->Erros();
        // Letter and items share a four-part key: company, series, CT-e number and the letter's
        // sequence. Joining on less would mix the items of different letters. The expected row has
        // sequence 1, field 1 and the CT-e's key as identification.
        EXPECT_EQ(linhas(QStringLiteral("SELECT C.NUMERO, C.SEQ, C.STATUS, C.IDENTIFICACAO_XML, "
                                        "I.CAMPO_CORRECAO, I.VALOR_CORRECAO FROM "
                                        "MOV_CARTA_CORRECAO_CTE C JOIN MOV_IT_CARTA_CORRECAO_CTE I "
                                        "ON I.EMPRESA = C.EMPRESA AND I.SERIE = C.SERIE AND "
                                        "I.NUMERO = C.NUMERO AND I.SEQ = C.SEQ")),
                  QStringList{QStringLiteral("%1|1|CCE Autorizada|%2|1|ENTREGA NO PORTAO 2")
                                  .arg(cte)
                                  .arg(chave_cte)});
        // The authority's registration (135), kept as the processed event.
        QFile evento(transporte::arquivo_evento_carta_correcao_cte(chave_cte, 1));
        ASSERT_TRUE(evento.open(QIODevice::ReadOnly)) << evento.fileName().toStdString();
        const QString xml = QString::fromUtf8(evento.readAll());
        // The status shows that the authority registered the event, and the new remark that it is
        // this letter's event. The schema check then covers the event and its answer together.
        EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>135</cStat>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("ENTREGA NO PORTAO 2")));
        EXPECT_EQ(invalidoRoad(xml, "cte-3.00a", "procEventoCTe_v3.00.xsd"), "");

        // Printed: the preview, then no address asked for the recipient, who has none.
        d.digita(QStringLiteral("edtnumero_cte"), QString::number(cte));
        d.foca(QStringLiteral("edtnumero"));
        // The letter is recalled by CT-e number and sequence, both 1 here. Moving on to the next
        // field loads it, which the status shown below confirms.
        d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtemissao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("CCE Autorizada"));
        // Drops the messages gathered so far, so that exactly two remain to be counted after
        // printing.
        mensagens();
        // Yes to printing, no to the question about the recipient's missing e-mail, which
        // therefore opens no further window.
        messages().answers = {true, false};
        const QString pdf =
            pdfDaPreviaRoad([&] { d.clica(QStringLiteral("btnimprimir")); }, QStringLiteral("cce"));
        const QString texto = textoPdfRoad(pdf);
        for (const char* parte : {"ENTREGA NO PORTAO 2", "OBSERVACAO"}) {
            EXPECT_TRUE(texto.contains(QLatin1String(parte))) << parte << texto.toStdString();
        }
        // Either way of writing the key is accepted, in one piece or in groups.
        EXPECT_TRUE(texto.contains(chave_cte) || texto.contains(chaveEmGruposRoad(chave_cte)))
            << texto.toStdString();
        const QStringList ditas = mensagens();
        ASSERT_EQ(ditas.size(), 2) << ditas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(ditas[0], QStringLiteral("Confirmação: Desejas Realmente Imprimir a CC-e ?"));
        EXPECT_TRUE(ditas[1].startsWith(
            QStringLiteral("Confirmação: O Cliente LOJA DE CAMPINAS LTDA Não Possui um E-mail")))
            << ditas[1].toStdString();
    }

    // 5. The manifest of that CT-e: the carrier's tractor, the driver and the loading city.
    int mdfe = 0;
    // Declared with the number outside the block because stage 6 needs both after the window of
    // this stage is gone.
    QString chave_mdfe;
    {
        auto t = abreRoad(kTelaRoadMdfe);
        auto* j = dynamic_cast<Tfrmmov_manifesto_documento_fiscal*>(t.get());
        ASSERT_NE(j, nullptr);
        Driver d(j);
        // The carrier whose CNPJ is the company's comes by itself.
        EXPECT_EQ(j->cabecalho().fieldByName("TRANSPORTADORA").asString(),
                  QString::number(kRoadTransportadora));
        // The status starts as pending and must have become "MDFE Gerado" in the row once the save
        // has produced the XML.
        EXPECT_EQ(j->cabecalho().fieldByName("STATUS").asString(), QStringLiteral("MDFE Pendente"));
        mdfe = d.texto(QStringLiteral("edtnumero")).toInt();
        EXPECT_EQ(mdfe, 1);
        d.digita(QStringLiteral("edtrota"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtveiculo_tracao"), QStringLiteral("1"));
        // Leaving the vehicle field brings in its data: code 1 is the tractor from SetUp,
        // recognised below by its plate.
        d.foca(QStringLiteral("edttomador"));
        escolhe_na_lista(d, QStringLiteral("cbunidade_medida_carga"), QStringLiteral("KG"));
        escolhe_na_lista(d, QStringLiteral("cbuf_final_descarregamento"), QStringLiteral("SP"));
        EXPECT_EQ(j->cabecalho().fieldByName("PLACA_VEICULO_TRACAO").asString(),
                  QStringLiteral("ABC1D23"));
        // The CT-e's key typed: series, number and the recipient's city come from the CT-e.
        QApplication::setActiveWindow(j);
        // The documents grid is focused by name, and the typed key then goes to the focused
        // widget. Return closes the entry, which sets off the search for the CT-e behind the key.
        j->focaCampo(QStringLiteral("dbdocumentos"));
        QCoreApplication::processEvents();
        teclas_no_foco(chave_cte);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList());
        auto* docs = d.controle<QTableView>(QStringLiteral("dbdocumentos"));
        // Columns 3, 4 and 5 hold series, number and unloading city. value(0) yields an empty
        // string if no row was added, so a missing line fails the comparison without a crash.
        EXPECT_EQ(textosColuna(docs, 3).value(0), QStringLiteral("1"));
        EXPECT_EQ(textosColuna(docs, 4).value(0), QString::number(cte));
        EXPECT_EQ(textosColuna(docs, 5).value(0), QStringLiteral("3509502"));
        // The goods value was never typed in this window; it comes from the CT-e, whose goods are
        // worth 1,000.00. The weight is typed by hand below.
        EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("VALOR_TOTAL_MERCADORIA").asFloat(), 1000.0);
        d.digita(QStringLiteral("edtpeso_total_mercadoria"), QStringLiteral("250"));
        d.foca(QStringLiteral("edttomador"));
        QApplication::setActiveWindow(j);
        j->focaCampo(QStringLiteral("dbcondutores"));
        QCoreApplication::processEvents();
        {
            // Takes the place of the driver search and returns code 1, the driver of stage 1. It
            // exists for this block alone, and the count proves that F4 opened it once.
            TelaSubstituta consulta(QStringLiteral("frmcons_condutor_veiculo"), 1);
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
        }
        QApplication::setActiveWindow(j);
        j->focaCampo(QStringLiteral("dbcidades"));
        QCoreApplication::processEvents();
        {
            // The same for the city search, returning 3550308 as the loading city. The focus had
            // to be moved to this grid first, because F4 searches for whatever the focused field
            // holds.
            TelaSubstituta consulta(QStringLiteral("frmcons_cidade"), 3550308);
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
        }
        const QStringList m = gravaRoad(d, {true});
        ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m[0], QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML do Manifesto ?"));
        // Just the end of the notice is compared, leaving the text before the colon free.
        EXPECT_TRUE(m[1].endsWith(QStringLiteral(": Arquivo XML Gerado com Sucesso.")))
            << m[1].toStdString();
    }
    // The file name has 53 characters: 44 of the key plus 9 of "-mdfe.xml". The casts fix the
    // decimals, two for the value and three for the weight.
    EXPECT_EQ(mdfeRoad(mdfe,
                       "STATUS, TRANSPORTADORA, VEICULO_TRACAO, ROTA, "
                       "CAST(VALOR_TOTAL_MERCADORIA AS NUMERIC(15,2)), "
                       "CAST(PESO_TOTAL_MERCADORIA AS NUMERIC(15,3)), NUMERO_LOTE, "
                       "CHAR_LENGTH(IDENTIFICACAO_ARQUIVO_XML)"),
              QStringList{QStringLiteral("MDFE Gerado|800|1|5|1000.00|250.000|1|53")});
    // One query reads the three item tables, with a letter marking the source: D documents, C
    // drivers, L loading cities. Sorting by letter and sequence gives C, D, L whatever order the
    // union yields. The columns that drivers and cities lack are filled with nulls.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT 'D', SEQ, REPLACE(IDENTIFICACAO_ARQUIVO_XML, ' ', ''), SERIE_CTE, "
                  "NUMERO_CTE, CIDADE_DESCARREGAMENTO FROM MOV_IT_MANIFESTO_DOCUMENTO UNION ALL "
                  "SELECT 'C', SEQ, NULL, NULL, NULL, CONDUTOR FROM MOV_IT_MANIFESTO_CONDUTOR "
                  "UNION ALL SELECT 'L', SEQ, NULL, NULL, NULL, CIDADE FROM "
                  "MOV_IT_MANIFESTO_CI_CARREGA ORDER BY 1, 2")),
              (QStringList{QStringLiteral("C|1|<null>|<null>|<null>|1"),
                           QStringLiteral("D|1|%1|1|%2|3509502").arg(chave_cte).arg(cte),
                           QStringLiteral("L|1|<null>|<null>|<null>|3550308")}));
    {
        const QStringList ident = mdfeRoad(mdfe, "IDENTIFICACAO_ARQUIVO_XML");
        ASSERT_EQ(ident.size(), 1);
        chave_mdfe = ident[0].left(44);
        EXPECT_EQ(ident[0], chave_mdfe + QStringLiteral("-mdfe.xml"));
        // The XML is read from the row this time, while stage 6 reads the file; the two places are
        // covered by different stages.
        const QStringList xml = mdfeRoad(mdfe, "ARQUIVO_XML");
        ASSERT_EQ(xml.size(), 1);
        EXPECT_EQ(invalidoRoad(xml[0], "mdfe-3.00", "mdfe_v3.00.xsd"), "");
        std::string saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(xml[0].toStdString(), "infMDFe", saida))
            << saida;
        // The link between the documents: the manifest must name the key of the CT-e authorised in
        // stage 3.
        EXPECT_TRUE(xml[0].contains(QStringLiteral("<chCTe>") + chave_cte)) << xml[0].toStdString();
        EXPECT_TRUE(xml[0].contains(QStringLiteral("<placa>ABC1D23</placa>")));
    }

    // 6. Sent from the manifest list and authorised, printed, then closed at the CT-e's
    // unloading city; the authority's query agrees at each step.
    {
        auto j = abreRoad(kTelaRoadGerenciarMdfe);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbmanifesto"));
        EXPECT_EQ(textosColuna(grade, 1), QStringList{QString::number(mdfe)});
        messages().answers = {true};
        d.clica(QStringLiteral("btnenviar"));
        // The lot in the question is the number 1 saved with the manifest. The full list is
        // compared, so an extra warning would fail here.
        EXPECT_EQ(mensagens(),
                  (QStringList{QStringLiteral("Confirmação: Desejas Realmente Enviar o(s) "
                                              "Manifestos do Lote Nº 1 ?"),
                               QStringLiteral("Atenção: MDFe(s) autorizado(s) com sucesso!")}))
            << sim_->Erros();
        ASSERT_EQ(mdfeRoad(mdfe, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO)"),
                  QStringList{QStringLiteral("MDFE Autorizado|15")});
        {
            // The file becomes the authorised manifest with the authority's protocol.
            QFile f(fiscal::pasta_documentos_mdfe() + QLatin1Char('/') + chave_mdfe +
                    QStringLiteral("-mdfe.xml"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const QString xml = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>100</cStat>"))) << xml.toStdString();
            EXPECT_EQ(invalidoRoad(xml, "mdfe-3.00", "procMDFe_v3.00.xsd"), "");
        }
        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar"));
        EXPECT_TRUE(mensagens().value(1).contains(QStringLiteral("Encontra-se Autorizad")))
            << sim_->Erros();
        // A query about an authorised manifest must leave the row as it was.
        EXPECT_EQ(mdfeRoad(mdfe, "STATUS"), QStringList{QStringLiteral("MDFE Autorizado")});

        // The page drawn from the rows: key, driver, no warning, the key as Code 128.
        const QString pdf = pdfDaPreviaRoad([&] { d.clica(QStringLiteral("btnvisualizar")); },
                                            QStringLiteral("mdfe"));
        const QString texto = textoPdfRoad(pdf);
        for (const QString& parte :
             {transporte::chave_mdfe_formatada(chave_mdfe), QStringLiteral("FL"),
              QStringLiteral("1/1"), QStringLiteral("JOÃO DA ESTRADA"),
              QStringLiteral("ABC1D23")}) {
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n"
                                               << texto.toStdString();
        }
        // The warning is reserved for a manifest without authorisation, so its absence shows that
        // the page used the updated status.
        EXPECT_FALSE(texto.contains(QStringLiteral("não Autorizado")));
        EXPECT_TRUE(fiscal::testes::CodigosNaPagina(pdf, 1).contains(QStringLiteral("CODE-128:") +
                                                                     chave_mdfe));

        // Printing may have left messages; they are dropped so that item 0 below is the closing
        // question.
        mensagens();
        messages().answers = {true};
        // In this window the button with this name closes the manifest, as the question it asks
        // shows.
        d.clica(QStringLiteral("btninutilizar"));
        EXPECT_EQ(mensagens().value(0),
                  QStringLiteral("Confirmação: Deseja realmente encerrar o manifesto?"));
        EXPECT_EQ(mdfeRoad(mdfe, "STATUS, CHAR_LENGTH(PROTOCOLO_ENCERRAMENTO)"),
                  QStringList{QStringLiteral("MDFE Encerrado|15")})
            << sim_->Erros();
        // The processed event is taken from the component's memory, where the closing just made is
        // the first entry. It has to be read before another event is sent.
        const QString evento = QString::fromStdString(
            componentes_fiscais().ZxMDFe.EventoMDFe().Evento.at(0).RetInfEvento.XMLEvento);
        EXPECT_EQ(invalidoRoad(evento, "mdfe-3.00", "procEventoMDFe_v3.00.xsd"), "");
        // The closing names the state and city of unloading. City 3509502 was carried from the
        // CT-e into the manifest, and its first two digits are the state code 35.
        EXPECT_TRUE(evento.contains(QStringLiteral("<cUF>35</cUF><cMun>3509502</cMun>")))
            << evento.toStdString();

        // The authority holds it closed (situation 132).
        d.tecla(Qt::Key_F12);
        // F12 changes the list to the closed manifests. Seeing the manifest there also ensures
        // that the query below acts on it.
        EXPECT_EQ(textosColuna(grade, 1), QStringList{QString::number(mdfe)});
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar"));
        // The reply now gives the closing as the reason, where the same button found the manifest
        // authorised before.
        EXPECT_EQ(mensagens().value(1),
                  QStringLiteral("Atenção: Manifesto Nº %1.\r\rMotivo..: Encerramento de MDF-e "
                                 "homologado")
                      .arg(mdfe));
        EXPECT_EQ(mdfeRoad(mdfe, "STATUS"), QStringList{QStringLiteral("MDFE Encerrado")});
    }
    // 7. A second CT-e typed and authorised, then cancelled from the list: 14 characters of
    // justification refused, 15 accepted; the authority holds it cancelled, the first one still
    // authorised.
    const int segundo = digitaCteRoad(2);
    // The second CT-e uses another NF-e and must take the next number, 2.
    ASSERT_EQ(segundo, 2);
    EXPECT_EQ(cteRoad(segundo, "STATUS, CAST(TOTAL AS NUMERIC(15,2))"),
              QStringList{QStringLiteral("CTE Gerada|162.50")});
    {
        auto j = abreRoad(kTelaRoadGerenciarCte);
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbconhecimento_transporte"));
        // The list opens with the CT-e still to be sent, so the authorised first one is not in it.
        EXPECT_EQ(textosColuna(grade, 1), QStringList{QString::number(segundo)});
        messages().answers = {true, false};
        d.clica(QStringLiteral("btnenviar"));
        mensagens();
        ASSERT_EQ(cteRoad(segundo, "STATUS, CHAR_LENGTH(PROTOCOLO_ENVIO_CTE)"),
                  QStringList{QStringLiteral("CTE Autorizada|15")})
            << sim_->Erros();
        // After sending, the list shows the authorised ones, the newest first. The ASSERT protects
        // the next step, which picks the CT-e to cancel by its row.
        ASSERT_EQ(textosColuna(grade, 1),
                  (QStringList{QString::number(segundo), QString::number(cte)}));
        // Row 0 is the second CT-e in the order just checked. Cancelling row 1 would hit the first
        // one, which the closed manifest refers to.
        grade->setCurrentIndex(grade->model()->index(0, 0));
        // Builds a handler that fills in the reason and confirms. The text is captured by copy
        // because the handler runs after this lambda has returned.
        const auto motivo = [](const QString& texto) {
            return [texto](Driver& p) {
                p.digita(QStringLiteral("edtprocura"), texto);
                p.clica(QStringLiteral("btnok"));
            };
        };
        messages().answers = {true};
        // "DESISTENCIA AB" is 11 + 1 + 2 = 14 characters, one below the minimum, so the notice
        // comes and the status stays. With "ABC" at the end it reaches 15 and passes, which fixes
        // the limit from both sides.
        comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
                   {motivo(QStringLiteral("DESISTENCIA AB"))});
        EXPECT_EQ(mensagens().value(1),
                  QStringLiteral("Atenção: O Motivo do Cancelamento do CTe deve conter no Mínimo "
                                 "15 Caracteres. Verifique..."));
        EXPECT_EQ(cteRoad(segundo, "STATUS"), QStringList{QStringLiteral("CTE Autorizada")});
        // The row is chosen again, so the second attempt does not depend on what the refused one
        // left selected.
        grade->setCurrentIndex(grade->model()->index(0, 0));
        messages().answers = {true};
        comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
                   {motivo(QStringLiteral("DESISTENCIA ABC"))});
        EXPECT_EQ(mensagens().value(1),
                  QStringLiteral("Atenção: Conhecimento de Transporte Nº %1 Cancelada com "
                                 "Sucesso. Verifique...")
                      .arg(segundo));
        // The reason is stored exactly as typed, next to a cancellation protocol of 15 characters.
        EXPECT_EQ(cteRoad(segundo,
                          "STATUS, MOTIVO_CANCELAMENTO, "
                          "CHAR_LENGTH(PROTOCOLO_CANCELAMENTO_CTE)"),
                  QStringList{QStringLiteral("CTE Cancelada|DESISTENCIA ABC|15")});
        const auto& eventos = componentes_fiscais().ZxCTe.EventoCTe().Evento;
        // One entry: the refused attempt left no event behind, and the accepted one is there to be
        // checked against the schema.
        ASSERT_EQ(eventos.size(), 1u);
        EXPECT_EQ(invalidoRoad(QString::fromStdString(eventos[0].RetInfEvento.XML), "cte-3.00a",
                               "procEventoCTe_v3.00.xsd"),
                  "");

        d.tecla(Qt::Key_F11);
        // F11 lists the cancelled CT-e, and the second one must be alone there before it is
        // queried.
        ASSERT_EQ(textosColuna(grade, 1), QStringList{QString::number(segundo)});
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar"));
        EXPECT_EQ(mensagens().value(1),
                  QStringLiteral("Atenção: Conhecimento de Transporte Nº %1.\r\rMotivo..: "
                                 "Cancelamento de CT-e homologado")
                      .arg(segundo));
        // In this window F10 lists the authorised CT-e; it does not save as in the entry windows.
        // The first one being alone there shows that the cancellation moved the second out and did
        // not touch it.
        d.tecla(Qt::Key_F10);
        ASSERT_EQ(textosColuna(grade, 1), QStringList{QString::number(cte)});
        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar"));
        EXPECT_TRUE(mensagens().value(1).contains(QStringLiteral("Autorizad")));
    }
    // Where the road ends: the first CT-e authorised with its letter, its manifest closed, the
    // second cancelled.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CONHECIMENTO_TRANSPORTE "
                                    "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|CTE Autorizada"), QStringLiteral("2|CTE Cancelada")}));
    // Read without a filter, so a second letter or a stray manifest in the next query would also
    // make the comparison fail.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CARTA_CORRECAO_CTE")),
              QStringList{QStringLiteral("1|CCE Autorizada")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_MANIFESTO_DOC_ELETRONICO")),
              QStringList{QStringLiteral("1|MDFE Encerrado")});
}

}  // namespace
}  // namespace zx::test
