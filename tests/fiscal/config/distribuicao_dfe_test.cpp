// The received-NF-e register against the authority simulator: the distribution query, the
// recipient's manifestation and the download of the full XML, judged by the stored rows, the
// messages and the outside checkers.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>

#include "ambiente_fiscal_teste.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/config/distribuicao_dfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/janela_teste.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

using net::teste::Simulador;

// The same CNPJ goes punctuated into CAD_EMPRESA in inicia. The two must stay equal, since the
// simulator's documents are addressed to this number and the query is made for that company.
constexpr const char* kCNPJEmpresa = "11222333000181";

// The supplier's keys the simulator makes: an outgoing NF-e (with a correction letter), one
// declared incoming and a cancelled one.
QString chave_terceiro(int numero) {
    // The format gives 43 digits: 20 fixed ones that end in the supplier's CNPJ, 5 for model and
    // series, the number in 9, one digit, and the number again in 8. For 901 the variable part
    // reads 000000901, 1, 00000901. The check digit added below makes the 44 of an access key.
    const std::string base = QString::asprintf(
                                 "35190511444777000161"
                                 "55001%09d1%08d",
                                 numero, numero)
                                 .toStdString();
    int digito = 0;
    CalculaDigitoChaveAcesso(base, digito);
    return QString::fromStdString(base) + QString::number(digito);
}

// Builds the simulator's command line. Zero in either NSU argument means no document is damaged,
// so the plain call yields an intact supply. A positive value picks the document with that NSU,
// for example 4 adds "--doczip-quebrado 4".
std::vector<std::string> argumentos_terceiro(bool nsu_parado = false, int nsu_quebrado = 0,
                                             int nsu_alterado = 0) {
    const std::string pasta = crypto::teste::PastaCertificados();
    std::vector<std::string> a{"--terceiro",        kCNPJEmpresa,       "--terceiro-certificado",
                               pasta + "outra.pem", "--terceiro-chave", pasta + "outra.key"};
    if (nsu_parado) {
        a.push_back("--nsu-parado");
    }
    if (nsu_quebrado > 0) {
        a.push_back("--doczip-quebrado");
        a.push_back(std::to_string(nsu_quebrado));
    }
    if (nsu_alterado > 0) {
        a.push_back("--doczip-alterado");
        a.push_back(std::to_string(nsu_alterado));
    }
    return a;
}

// Fixture that ties a simulator, a fiscal environment pointing at it and the application's global
// components together. Setup is done in inicia rather than in SetUp because the tests choose
// different simulator arguments, one test starts it twice, and one needs no simulator.
class DistribuicaoDFeTest : public test::JanelaTest {
protected:
    // The order matters. The simulator must run first because its URL goes into the service
    // addresses, the settings and the company row must be in place before carrega_dados_sessao
    // loads the session, and the timeout is set on the components after that load.
    void inicia(const std::vector<std::string>& argumentos) {
        sim = std::make_unique<Simulador>(argumentos);
        const std::string base = sim->Url("/ws/");
        // The distribution address is in the AN section, while the event address appears in both
        // AN and SP with the same simulator behind it. The sections carry the _H suffix to go with
        // the Homologação environment and the SP state written to the company row below.
        ambiente = std::make_unique<teste_config::AmbienteFiscal>(
            "[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=" + base +
            "NFeDistribuicaoDFe\nRecepcaoEvento_1.00=" + base +
            "NFeRecepcaoEvento4\n[NFe_SP_H]\nRecepcaoEvento_1.00=" + base + "NFeRecepcaoEvento4\n");
        ambiente->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                         QString::fromStdString(Simulador::ArquivoCA()));
        instala_componentes_fiscais();
        executa(
            "UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_NFE = "
            "'Homologação', CERTIFICADO_DIGITAL_NFE = '" +
            ambiente->serie_empresa + "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        componentes_fiscais().ZxDFe.Configuracoes().WebServices().DefineTimeOut(8000);
        // Replaces the pause of the download by a recorder, so the test runs without sleeping and
        // can check how long each wait would have been. The lambda holds this, which is why
        // TearDown has to clear the hook.
        espera_download_xml = [this](int ms) { esperas.push_back(ms); };
        // Reading the messages also empties the list, so whatever the setup produced does not
        // count in a later mensagem_unica.
        test::mensagens();
    }
    // The hooks are globals that outlive the fixture, so they are cleared before the objects go.
    // The environment, whose addresses name the simulator, is dropped before the simulator itself.
    void TearDown() override {
        espera_download_xml = nullptr;
        zx::verifica_validade_certificado_nfe = nullptr;
        zx::ao_abrir_empresa = nullptr;
        ambiente.reset();
        sim.reset();
        test::JanelaTest::TearDown();
    }
    // Each row comes back as one string with its columns joined by "|" and a null shown as <null>.
    // The order by NUMERO makes the position in the list predictable, so xml[1] is register row 2.
    QStringList registro(const QString& colunas) {
        return linhas(
            QStringLiteral("SELECT ") + colunas +
            QStringLiteral(" FROM MOV_REGISTRO_NF_DESTINADA WHERE EMPRESA = 1 ORDER BY NUMERO"));
    }
    // Takes the pending messages and returns the text when there is exactly one. With none or
    // several it returns something like "<2 mensagens> a || b", which fails the comparison and
    // shows in the failure what really arrived.
    std::string mensagem_unica() {
        const QStringList m = test::mensagens();
        return (m.size() == 1 ? m[0]
                              : QStringLiteral("<%1 mensagens> ").arg(m.size()) +
                                    m.join(QStringLiteral(" || ")))
            .toStdString();
    }
    std::unique_ptr<Simulador> sim;
    std::unique_ptr<teste_config::AmbienteFiscal> ambiente;
    std::vector<int> esperas;
};

// Also serves as a prefix: when a document could not be unpacked or its signature did not hold,
// the notice follows this text after a blank line.
const std::string kNovos =
    "Atenção: Novos documentos localizados com sucesso. Realize a ciência da emissão para que seja "
    "disponibilizado o XML completo da NF-e.";
const std::string kNenhum = "Atenção: Não foram localizados novos documentos.";

// Rows one a line, readable when a comparison fails.
std::string texto_linhas(const QStringList& l) {
    return l.join(QLatin1Char('\n')).toStdString();
}

// The simulator offers five documents. NSU 1, 4 and 5 are summaries of notes 901, 902 and 903, NSU
// 3 is the full correction letter of 901, and NSU 2 is an event summary. Five documents therefore
// give four rows, and NUMERO runs 1 to 4 while NSU skips 2.
TEST_F(DistribuicaoDFeTest, AFirstQueryStoresSummariesAndFullEventsAndASecondFindsNothing) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia(argumentos_terceiro());
    // k1 is expected on two rows, the note and its correction letter. The letter's row repeats the
    // note's supplier, number and total, and its event key is 110110, the 44 digits and the
    // sequence 01 joined together.
    const QString k1 = chave_terceiro(901), k2 = chave_terceiro(902), k3 = chave_terceiro(903);
    consulta_distribuicao_dfe({}, {}, {});
    EXPECT_EQ(mensagem_unica(), kNovos);
    // The resumed event (NSU 2) is counted, not stored.
    EXPECT_EQ(
        texto_linhas(registro(QStringLiteral(
            "NUMERO, NSU, CNPJ_CPF, CHAVE_ACESSO, NOME_DESTINATARIO, IE, STATUS, "
            "SITUACAO_NOTA_FISCAL, "
            "TIPO_NOTA_FISCAL, TIPO_XML, SITUACAO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
            "CAST(TOTAL AS NUMERIC(15,2)), EXCLUIDA, DUPLICADA, EVENTO, EVENTO_SEQUENCIA, "
            "EVENTO_CHAVE_ACESSO, EVENTO_CORRECAO"))),
        texto_linhas(QStringList{
            QStringLiteral(
                "1|000000000000001|11.444.777/0001-61|%1|FORNECEDOR AÇÚCAR & CIA LTDA|"
                "111111111111|Autorizada|1|Saída|Resumido|Pendente|000000901|001|1234.56|"
                "Não|Não|<null>|<null>|<null>|<null>")
                .arg(k1),
            QStringLiteral("2|000000000000003|11.444.777/0001-61|%1|FORNECEDOR AÇÚCAR & CIA LTDA|"
                           "111111111111|Autorizada|1|Saída|Evento Completo|Pendente|000000901|001|"
                           "1234.56|Não|Não|110110|1|110110%2|Peso bruto correto: 12,5 kg")
                .arg(k1, k1 + QStringLiteral("01")),
            QStringLiteral(
                "3|000000000000004|11.444.777/0001-61|%1|FORNECEDOR AÇÚCAR & CIA LTDA|"
                "111111111111|Autorizada|1|Entrada|Resumido|Pendente|000000902|001|80.00|"
                "Não|Não|<null>|<null>|<null>|<null>")
                .arg(k2),
            QStringLiteral("4|000000000000005|11.444.777/0001-61|%1|FORNECEDOR AÇÚCAR & CIA LTDA|"
                           "111111111111|Cancelada|3|Saída|Resumido|Pendente|000000903|001|99.90|"
                           "Não|Não|<null>|<null>|<null>|<null>")
                .arg(k3)}));
    // The note's row has its issue and authorisation times, while the event's row has the event's
    // own time in both columns. This is what makes the search by date below land on NSU 3.
    EXPECT_EQ(texto_linhas(registro(QStringLiteral("EMISSAO, AUTORIZACAO")).mid(0, 2)),
              "2019-05-10 10:00:00.000|2019-05-10 10:00:05.000\n2019-05-11 09:00:00.000|2019-05-11 "
              "09:00:00.000");
    // Sixty characters are enough to tell the kinds apart: the XML declaration takes 38, and the
    // root element's name follows it.
    const QStringList xml = registro(QStringLiteral("SUBSTRING(ARQUIVO_XML FROM 1 FOR 60)"));
    ASSERT_EQ(xml.size(), 4);
    EXPECT_TRUE(
        xml[0].startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe")));
    EXPECT_TRUE(xml[1].contains(QStringLiteral("<procEventoNFe")));

    // Where a query starts: the last stored NSU, or the first of a date.
    EXPECT_EQ(obtem_nsu_inicial_distribuicao({}, {}), QStringLiteral("5"));
    // An NSU given by the caller wins over the stored one and is returned as typed.
    EXPECT_EQ(obtem_nsu_inicial_distribuicao(QStringLiteral("2"), {}), QStringLiteral("2"));
    // For a date, the first row from that day on decides: NSU 1 is of 10/05 and NSU 3 of 11/05, so
    // the answer is 3. It comes in the stored 15-digit form, unlike the unpadded "5" above. The
    // next check shows that dots and a time part are accepted too.
    EXPECT_EQ(obtem_nsu_inicial_distribuicao({}, QStringLiteral("11/05/2019")),
              QStringLiteral("000000000000003"));
    EXPECT_EQ(obtem_nsu_inicial_distribuicao({}, QStringLiteral("11.05.2019, 00:00:00")),
              QStringLiteral("000000000000003"));

    // This query starts after NSU 5, the last one stored, so the simulator has nothing more to
    // give.
    consulta_distribuicao_dfe({}, {}, {});
    EXPECT_EQ(mensagem_unica(), kNenhum);
    EXPECT_EQ(registro(QStringLiteral("NUMERO")).size(), 4);

    // From NSU 0 again the stored documents are skipped; the resumed event counts once more,
    // so the success message comes with no new row.
    consulta_distribuicao_dfe({}, QStringLiteral("0"), {});
    EXPECT_EQ(mensagem_unica(), kNovos);
    EXPECT_EQ(registro(QStringLiteral("NUMERO")).size(), 4);
}

// Works on the dataset directly, without a simulator. The new row repeats EMPRESA 1 and NUMERO 1
// of a stored row but has another NSU, so the database turns it down when the changes are written
// and not at post.
TEST_F(DistribuicaoDFeTest, ARowTheDatabaseRefusesIsShownWithTheRegistersTextAndRolledBack) {
    executa(
        "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU) VALUES (1, 1, "
        "'000000000000001')");
    db::ClientDataSet& ds = dm->cdsregistro_nf_destinada;
    dm->MOV_REGISTRO_NF_DESTINADA.param("EMPRESA") = 1;
    // No stored row has the number -1, so the dataset opens empty and holds just the row appended
    // below.
    dm->MOV_REGISTRO_NF_DESTINADA.param("NUMERO") = -1;
    ds.open();
    ds.append();
    ds.fieldByName("EMPRESA").setValue(1);
    ds.fieldByName("NUMERO").setValue(1);
    ds.fieldByName("NSU").setValue(QStringLiteral("000000000000002"));
    ds.post();
    EXPECT_FALSE(grava_registros_nf_destinada());
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(
        QStringLiteral("Atenção: Erro ao gravar os dados de notas destinadas ao CNPJ da "
                       "Empresa (\"dm.cdsregistro_nf_destinada\"): \n\n")))
        << m[0].toStdString();
    EXPECT_GT(m[0].size(), 100);
    ds.close();
    // The NSU of the refused row is absent and the earlier row is intact, which shows that the
    // failed write left nothing behind.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NSU FROM MOV_REGISTRO_NF_DESTINADA")),
              QStringList{QStringLiteral("000000000000001")});
}

TEST_F(DistribuicaoDFeTest, NothingFoundEndsAtOnceAndAStuckNSUEndsTheRepetition) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // Without the supplier arguments the simulator has no documents for the company.
    inicia({});
    consulta_distribuicao_dfe({}, {}, {});
    EXPECT_EQ(mensagem_unica(), kNenhum);
    EXPECT_TRUE(registro(QStringLiteral("NUMERO")).isEmpty());
    // Ends the first round in the same order as TearDown, so the second inicia starts from no
    // environment and no simulator. The register is still empty at this point, as just checked.
    ambiente.reset();
    sim.reset();

    // 138 with an NSU that never moves on: the documents are stored once and the query ends.
    inicia(argumentos_terceiro(true));
    consulta_distribuicao_dfe({}, {}, {});
    EXPECT_EQ(mensagem_unica(), kNovos);
    // Four rows, as in a normal query: repeated replies with the same documents would show here as
    // extra rows.
    EXPECT_EQ(registro(QStringLiteral("NSU")).size(), 4);
}

// A docZip that does not unpack is told by its NSU and passed over: the documents after it in
// the same reply are stored and the reply's NSU is taken.
TEST_F(DistribuicaoDFeTest, ABrokenDocZipIsToldAndTheReplysOtherDocumentsAreStored) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // Damages the document with NSU 4, the summary of note 902, which has one more document after
    // it in the reply.
    inicia(argumentos_terceiro(false, 4));
    consulta_distribuicao_dfe({}, {}, {});
    const std::string m = mensagem_unica();
    // A search with rfind at position 0 asks whether the message starts with this text. The reason
    // that follows the colon comes from the unpacking and is not compared.
    EXPECT_EQ(m.rfind(kNovos + "\n\nDocumento NSU 000000000000004 não pôde ser descompactado: ", 0),
              0u)
        << m;
    EXPECT_EQ(registro(QStringLiteral("NSU")),
              (QStringList{QStringLiteral("000000000000001"), QStringLiteral("000000000000003"),
                           QStringLiteral("000000000000005")}));
    const TDistribuicaoDFe& d = componentes_fiscais().ZxDFe.WebServices().DistribuicaoDFe;
    EXPECT_EQ(d.RetornoDistribuicao->ultNSU, "000000000000005");
    EXPECT_NE(d.Msg.find("Documento NSU 000000000000004 não pôde ser descompactado: "),
              std::string::npos)
        << d.Msg;
    // The stored NSU 5 lies beyond the broken 4, so the next plain query starts after both and
    // does not ask for 4 again. Fetching it takes an explicit starting NSU.
    EXPECT_EQ(obtem_nsu_inicial_distribuicao({}, {}), QStringLiteral("5"));
}

// The full correction letter (NSU 3) altered after its author signed it: stored like the others,
// and its failed signature told in the query's message and the reply's, and kept for the row.
TEST_F(DistribuicaoDFeTest, AFullDocumentWhoseSignatureFailsIsStoredAndTold) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia(argumentos_terceiro(false, 0, 3));
    consulta_distribuicao_dfe({}, {}, {});
    const std::string aviso =
        "Documento NSU 000000000000003: assinatura não verificada (documento alterado)";
    EXPECT_EQ(mensagem_unica(), kNovos + "\n\n" + aviso);
    // The correction text of NSU 3 is now "9" instead of the weight given in the intact letter.
    // The row holds what was received, so the notice is what tells the user that the content was
    // altered.
    EXPECT_EQ(
        registro(QStringLiteral("NSU, EVENTO_CORRECAO")),
        (QStringList{QStringLiteral("000000000000001|<null>"), QStringLiteral("000000000000003|9"),
                     QStringLiteral("000000000000004|<null>"),
                     QStringLiteral("000000000000005|<null>")}));
    // The notice can be asked for later by NSU, in the 15-digit form used in the register.
    EXPECT_EQ(aviso_assinatura_distribuida(QStringLiteral("000000000000003")).toStdString(), aviso);
    // The intact documents and the summaries carry no mark.
    for (const char* nsu : {"000000000000001", "000000000000004", "000000000000005"})
        EXPECT_TRUE(aviso_assinatura_distribuida(QString::fromLatin1(nsu)).isEmpty()) << nsu;
    const TDistribuicaoDFe& d = componentes_fiscais().ZxDFe.WebServices().DistribuicaoDFe;
    EXPECT_NE(d.Msg.find(aviso), std::string::npos) << d.Msg;
}

// The same query with only an authority nobody trusts in the trust folder: the intact correction
// letter, whose signature holds, chains to no trusted root and is stored and told as one nothing
// vouches for; the summaries, which carry no signature, are not.
TEST_F(DistribuicaoDFeTest, AFullDocumentNoTrustedRootVouchesForIsStoredAndTold) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia(argumentos_terceiro());
    // Declared before the guard below, so it is destroyed after it: the variable stops naming this
    // folder before the folder is deleted.
    QTemporaryDir outra_raiz;
    ASSERT_TRUE(QFile::copy(QString::fromStdString(crypto::teste::PastaCertificados() + "intrusa.pem"),
                            outra_raiz.filePath(QStringLiteral("intrusa.pem"))));
    // Saves the variable when constructed and puts it back when the test's scope ends, even if an
    // assertion leaves the test early. It must therefore be created before qputenv changes the
    // value.
    struct Raizes {
        QByteArray antes = qgetenv("ZX_TRUSTED_ROOTS");
        ~Raizes() { qputenv("ZX_TRUSTED_ROOTS", antes); }
    } raizes;
    // Changed after inicia, so the setup runs with the usual roots and the query runs with the
    // other one.
    qputenv("ZX_TRUSTED_ROOTS", outra_raiz.path().toUtf8());
    consulta_distribuicao_dfe({}, {}, {});
    // The reason in parentheses differs from that of an altered document: here the content is
    // intact and it is the issuer of the certificate that is not accepted.
    const std::string aviso = "Documento NSU 000000000000003: assinatura não verificada (certificado não "
                              "emitido por autoridade certificadora confiável)";
    EXPECT_EQ(mensagem_unica(), kNovos + "\n\n" + aviso);
    EXPECT_EQ(registro(QStringLiteral("NSU")).size(), 4);
    EXPECT_EQ(aviso_assinatura_distribuida(QStringLiteral("000000000000003")).toStdString(), aviso);
    for (const char* nsu : {"000000000000001", "000000000000004", "000000000000005"})
        EXPECT_TRUE(aviso_assinatura_distribuida(QString::fromLatin1(nsu)).isEmpty()) << nsu;
}

// Follows the register through four cases: a first acknowledgement, its repetition, a refusal of
// the operation with a justification, and a key the authority does not know. The third argument of
// envia_manifestacao_destinatario says whether the caller wants messages.
TEST_F(DistribuicaoDFeTest, TheManifestationMarksEveryRowOfTheKeyAndARepeatSaysSoEvenUnasked) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia(argumentos_terceiro());
    const QString k1 = chave_terceiro(901), k2 = chave_terceiro(902);
    consulta_distribuicao_dfe({}, {}, {});
    test::mensagens();
    const QDate hoje(2026, 3, 2);
    // Fixes the application's clock so the stored date can be compared. The time 10:30 is not
    // kept: DATA_MANIFESTACAO is expected at 00:00.
    relogio = [hoje] { return QDateTime(hoje, QTime(10, 30)); };

    // The lot number is 1 while no row has been manifested, and 2 once a lot 1 is stored.
    EXPECT_EQ(obtem_lote_manifestacao(), 1);
    envia_manifestacao_destinatario(k1, 4, true, {});
    EXPECT_EQ(mensagem_unica(),
              std::string("Atenção: Ciência da Emissão\n\n Evento de manifestação do destinatário "
                          "registrado com sucesso!"));
    const QStringList k1_linhas = linhas(
        QStringLiteral(
            "SELECT SITUACAO, NUMERO_LOTE, DATA_MANIFESTACAO, CHAR_LENGTH(PROTOCOLO_ENVIO) FROM "
            "MOV_REGISTRO_NF_DESTINADA WHERE CHAVE_ACESSO = '%1' ORDER BY NUMERO")
            .arg(k1));
    // Both rows of the key, the note and its correction letter, get the same situation, lot, date
    // and a protocol of 15 characters.
    EXPECT_EQ(texto_linhas(k1_linhas),
              texto_linhas(QStringList(
                  2, QStringLiteral("Ciência da Emissão|1|2026-03-02 00:00:00.000|15"))));
    EXPECT_EQ(obtem_lote_manifestacao(), 2);

    // The same event again: the authority's 573, shown although the caller did not ask.
    envia_manifestacao_destinatario(k1, 4, false, {});
    EXPECT_EQ(
        mensagem_unica(),
        std::string(
            "Atenção: Evento já registrado, alterando situação para \"Ciência da Emissão\"!\r\n"
            "Retorno da Resposta..: Rejeição: Duplicidade de Evento"));

    // This event is sent with a justification, where the others pass an empty text. The row then
    // gets lot 2, so the repeated event before it did not use up a number.
    envia_manifestacao_destinatario(k2, 6, true,
                                    QStringLiteral("Mercadoria nao foi entregue ao destinatario"));
    EXPECT_EQ(mensagem_unica(),
              std::string("Atenção: Operação não Realizada\n\n Evento de manifestação do "
                          "destinatário registrado com sucesso!"));
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT SITUACAO, NUMERO_LOTE FROM MOV_REGISTRO_NF_DESTINADA WHERE "
                              "CHAVE_ACESSO = '%1'")
                   .arg(k2)),
        QStringList{QStringLiteral("Não Realizada|2")});

    // A key the authority does not know: its reason when asked, the rows untouched.
    const QString desconhecida = chave_terceiro(999);
    // Unlike the duplicate, which is shown even when not asked for, this rejection stays silent
    // with false and is told with true.
    envia_manifestacao_destinatario(desconhecida, 3, false, {});
    EXPECT_TRUE(test::mensagens().isEmpty());
    envia_manifestacao_destinatario(desconhecida, 3, true, {});
    EXPECT_EQ(
        mensagem_unica(),
        std::string(
            "Atenção: Foram encontrados problemas no registro da manifestação do destinatário: \r"
            "ERRO: 217: Rejeição: NF-e não consta na base de dados da SEFAZ"));
    // The one row still pending is the cancelled note 903. The two rows of 901 and the one of 902
    // have changed, and the unknown key has touched none of them.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT COUNT(*) FROM MOV_REGISTRO_NF_DESTINADA WHERE SITUACAO = 'Pendente'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(DistribuicaoDFeTest, TheDownloadAcknowledgesWaitsAndWritesTheSignedXMLUnchanged) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia(argumentos_terceiro());
    const QString k1 = chave_terceiro(901), k2 = chave_terceiro(902), k3 = chave_terceiro(903);
    consulta_distribuicao_dfe({}, {}, {});
    test::mensagens();
    const QString pasta = diretorio_servidor + QStringLiteral("/DF-e/Empresa_001");
    // Removes what an earlier run may have left, so the checks on the folder below speak of this
    // test's downloads.
    QDir(pasta).removeRecursively();

    EXPECT_FALSE(baixa_xml_completo_nfe(k2));
    EXPECT_EQ(mensagem_unica(),
              std::string("Atenção: Não é possível importar uma nota fiscal emitida como "
                          "entrada. Para o fornecedor, a nota fiscal tem que ser de saída."));
    EXPECT_FALSE(baixa_xml_completo_nfe(k3));
    EXPECT_EQ(
        mensagem_unica(),
        std::string(
            "Atenção: Não é possível importar uma nota fiscal com a situação \"Cancelada\". Você "
            "pode excluir da lista e ela ainda estará disponível em \"Filtrar Manifestações "
            "Excluídas\"."));
    // Keys that are not 44 digits never name a file, nor reach the authority.
    for (const QString& ruim : {QStringLiteral("../../") + k1.left(38),
                                k1.left(43) + QLatin1Char('/'), QString(), k1 + QLatin1Char('0')}) {
        // The first two keys are 44 characters long but contain path characters, so checking the
        // length alone would let them through. The other two are empty and 45 digits long.
        EXPECT_FALSE(baixa_xml_completo_nfe(ruim)) << ruim.toStdString();
    }
    EXPECT_TRUE(test::mensagens().isEmpty());
    // The refused downloads do not even create the company's folder.
    EXPECT_FALSE(QDir(pasta).exists());

    // The key is still pending here, so the download itself has to send the acknowledgement before
    // the full XML is available. It does so without a message to the user.
    ASSERT_TRUE(baixa_xml_completo_nfe(k1));
    EXPECT_TRUE(test::mensagens().isEmpty());
    EXPECT_EQ(esperas, (std::vector<int>{2000, 2000}));
    const QString arquivo = pasta + QLatin1Char('/') + k1 + QStringLiteral("-nfe.xml");
    EXPECT_EQ(caminho_arquivo_auxiliar, arquivo);
    // Just one file is expected, although the key also has a correction letter in the register.
    EXPECT_EQ(QDir(pasta)
                  .entryList({QStringLiteral("*-nfe.xml")}, QDir::Files)
                  .join(QLatin1Char(' '))
                  .toStdString(),
              (k1 + QStringLiteral("-nfe.xml")).toStdString());
    // The full document's row keeps the key's manifestation.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT TIPO_XML, SITUACAO FROM MOV_REGISTRO_NF_DESTINADA WHERE "
                              "CHAVE_ACESSO = '%1' AND EVENTO IS NULL ORDER BY NUMERO")
                   .arg(k1)),
        (QStringList{QStringLiteral("Resumido|Ciência da Emissão"),
                     QStringLiteral("Completo|Ciência da Emissão")}));

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The text is compared as UTF-8 bytes, so a file written in another encoding would fail on the
    // accented letters.
    EXPECT_TRUE(bytes.contains(QStringLiteral("AÇÚCAR CRISTAL ESPECIAL").toUtf8()));
    std::string saida;
    // xmllint judges the file on disk against the schema of the note together with its protocol.
    // Exit code 0 means valid, and its output is shown on failure.
    EXPECT_EQ(crypto::teste::Executa(
                  "xmllint",
                  {"--noout", "--schema",
                   std::string(std::getenv("ZX_SCHEMAS_DIR")) + "/nfe-PL_009_V4/procNFe_v4.00.xsd",
                   arquivo.toStdString()},
                  saida),
              0)
        << saida;
    // The signature covers the content of infNFe, so a change to that content between the reply
    // and the file would make this check fail.
    EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(bytes.toStdString(), "infNFe", saida)) << saida;

    // Once the full XML is in the register, a second download writes it without waiting.
    esperas.clear();
    ASSERT_TRUE(baixa_xml_completo_nfe(k1));
    // The recorder was emptied just before, so a wait recorded here could come only from the
    // second download.
    EXPECT_TRUE(esperas.empty());
}

}  // namespace
}  // namespace zx::fiscal
