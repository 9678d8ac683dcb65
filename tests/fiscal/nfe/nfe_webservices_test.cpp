// The NF-e web services end to end against the authority simulator on loopback: status, batches
// to authorisation, the authority's rejections, query, voiding, events, distribution, and every
// way the exchange can fail.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "platform/report/report_fixtures.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

namespace fs = std::filesystem;
using net::teste::Simulador;
using teste::ComponenteTeste;
using teste::PastaSchemasNFe;

// Digits only, because it is compared with SoDigitos() output and passed to calls as it stands. It
// has to be the CNPJ that the example NF-e carries as issuer, since the cancellation test expects
// it back from a loaded document. Its first eight digits are the root used in the CSC test.
constexpr const char* kCNPJ = "11222333000181";

// xmllint --schema as the outside judge of a document.
bool ValidoPeloSchema(const std::string& xml, const std::string& xsd, std::string& saida) {
    // The directory and the document in it are removed when the function returns, so nothing may
    // keep the path.
    QTemporaryDir dir;
    std::string arquivo = dir.path().toStdString() + "/doc.xml";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before xmllint opens it.
    std::ofstream(arquivo, std::ios::binary) << xml;
    return crypto::teste::Executa(
               "xmllint", {"--noout", "--schema", PastaSchemasNFe() + xsd, arquivo}, saida) == 0;
}

// Runs f and turns what it throws into text to compare. A call that does not throw yields the
// fixed text below, so a test expecting an error fails with a readable message instead of passing
// unnoticed. The return value of f is lost; exceptions not derived from std::exception pass
// through.
std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// The company's component pointed at a simulator of its own.
struct Autoridade {
    // Starts the simulator with these arguments, writes a services file whose addresses lead to
    // it, and then sets up the component. With intruso true the server is the untrusted one of the
    // certificate test, while the component still gets the usual CA file.
    explicit Autoridade(const std::vector<std::string>& argumentos = {}, bool intruso = false)
        : sim(argumentos, intruso) {
        std::string base = sim.Url("/ws/");
        std::string ini =
            "[NFe_SP_H]\n"
            "NfeStatusServico_4.00=" +
            base +
            "NFeStatusServico4\n"
            "NfeAutorizacao_4.00=" +
            base +
            "NFeAutorizacao4\n"
            "NfeRetAutorizacao_4.00=" +
            base +
            "NFeRetAutorizacao4\n"
            "NfeConsultaProtocolo_4.00=" +
            base +
            "NFeConsultaProtocolo4\n"
            "NfeInutilizacao_4.00=" +
            base +
            "NFeInutilizacao4\n"
            "RecepcaoEvento_1.00=" +
            base +
            "NFeRecepcaoEvento4\n"
            "NfeConsultaCadastro_2.00=" +
            base +
            "CadConsultaCadastro4\n"
            "[NFCe_SP_H]\n"
            "AdministrarCSCNFCe_1.00=" +
            base +
            "CscNFCe\n"
            "[NFe_AN_H]\n"
            "NFeDistribuicaoDFe_1.01=" +
            base +
            "NFeDistribuicaoDFe\n"
            "RecepcaoEvento_1.00=" +
            base + "NFeRecepcaoEvento4\n";
        // The stream closes within this statement, so the file is complete on disk before its path
        // is handed to the configuration.
        std::ofstream(t.pasta + "simulador.ini") << ini;
        TConfiguracoesNFe& c = t.nfe.Configuracoes();
        c.Arquivos().DefineIniServicos(t.pasta + "simulador.ini");
        // The address list is emptied and its loaded flag dropped together, so that addresses
        // already held by the component do not stand in for those of the file just written.
        c.WebServices().Params.clear();
        t.nfe.ParamsServicosCarregados = false;
        c.WebServices().ArquivoCA = Simulador::ArquivoCA();
        c.WebServices().DefineTimeOut(8000);
        // Waits between polling queries are recorded instead of slept, which keeps the tests fast
        // and lets them compare the exact intervals. The lambda holds this, so an Autoridade must
        // stay where it was built and not be copied or moved.
        t.nfe.WebServices().RetRecepcao.Espera = [this](unsigned ms) { esperas.push_back(ms); };
    }

    // Adds the example NF-e under the given number, after letting ajusta change it. The returned
    // reference points into the component's list; copy what is needed from it before the list is
    // cleared.
    NotaFiscal& Adiciona(int nNF, const std::function<void(TNFe&)>& ajusta = {}) {
        NotaFiscal& n = t.nfe.NotasFiscais.Adiciona();
        auto exemplo = NFeExemplo();
        exemplo->ide.nNF = nNF;
        if (ajusta)
            ajusta(*exemplo);
        // Cleared after ajusta has run, so the document enters the list unsigned whatever the
        // example or the adjustment put there.
        exemplo->signature = TSignature();
        n.NFe = std::move(*exemplo);
        return n;
    }

    // Declared before the component, so it is running when the constructor asks for its URL and is
    // destroyed after the component that talks to it.
    Simulador sim;
    ComponenteTeste t;
    std::vector<unsigned> esperas;
};

// An NF-e of this number authorised by the simulator, and the component's event batch emptied.
NotaFiscal& Autorizada(Autoridade& a, int nNF) {
    NotaFiscal& n = a.Adiciona(nNF);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a reference.
    EXPECT_TRUE(a.t.nfe.EnviaLote("1"));
    a.t.nfe.EventoNFe().evento.Clear();
    return n;
}

// Holds the same after a batch and after a query: status 100, a protocol of 15 characters, and
// XMLGerado grown from the signed NF-e into the processed document, which is what the procNFe
// schema accepts.
void EsperaAutorizada(NotaFiscal& n) {
    EXPECT_EQ(n.NFe.procNFe.cStat, 100) << n.NFe.procNFe.xMotivo;
    EXPECT_EQ(n.NFe.procNFe.nProt.size(), 15u);
    std::string saida;
    EXPECT_TRUE(ValidoPeloSchema(n.XMLGerado, "procNFe_v4.00.xsd", saida)) << saida;
}

TEST(StatusServico, AnswersInOperationAndSavesTheExchange) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    a.t.nfe.Configuracoes().WebServices().Salvar = true;
    TNFeStatusServico& s = a.t.nfe.WebServices().StatusServico;
    ASSERT_TRUE(s.Executa()) << s.Msg;
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.xMotivo, "Serviço em Operação");
    EXPECT_EQ(s.cUF, 35);
    // Layout 4.00 goes with no SOAP header, and the envelope declares UTF-8.
    EXPECT_EQ(s.EnvelopeSoap.find("Header"), std::string::npos);
    // Counts the files whose name contains "sta" directly in Docs, without descending into
    // subfolders. Saving must leave four of them.
    size_t salvos = 0;
    for (const auto& e : fs::directory_iterator(a.t.pasta + "Docs"))
        salvos += e.path().filename().string().find("sta") != std::string::npos ? 1 : 0;
    EXPECT_EQ(salvos, 4u);
}

TEST(StatusServico, AServerWhoseCertificateIsNotTrustedIsRefused) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // The server identifies itself with a certificate that the configured CA file does not vouch
    // for. The refusal comes while connecting, so no answer is read and cStat keeps its 0.
    Autoridade a({}, true);
    TNFeStatusServico& s = a.t.nfe.WebServices().StatusServico;
    std::string m = Mensagem([&] { s.Executa(); });
    EXPECT_NE(m.find("Certificado do servidor não confiável"), std::string::npos) << m;
    EXPECT_EQ(s.cStat, 0);
}

TEST(EnvioLote, ThreeNFeSentAsynchronouslyArePolledToAuthorisationAndStored) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // With 2 the simulator answers 105 to the first two queries and gives the result on the third,
    // which is why three waits are recorded below.
    Autoridade a({"--processamentos", "2"});
    for (int n : {1, 2, 3})
        a.Adiciona(n);
    // The status is announced once per stage; the polling's holds through its waits.
    std::vector<TdfeStatusNFe> anunciados, nasEsperas;
    a.t.nfe.OnStatusChange = [&](TZxDFe&) { anunciados.push_back(a.t.nfe.Status()); };
    // Replaces the recorder installed by Autoridade, so it has to fill a.esperas itself as well as
    // note the status at each wait.
    a.t.nfe.WebServices().RetRecepcao.Espera = [&](unsigned ms) {
        a.esperas.push_back(ms);
        nasEsperas.push_back(a.t.nfe.Status());
    };
    ASSERT_TRUE(a.t.nfe.EnviaLote("41"));
    // One wait before the first query, then the interval between the two 105 answers.
    EXPECT_EQ(a.esperas, (std::vector<unsigned>{0, 1000, 1000}));
    EXPECT_EQ(nasEsperas, (std::vector<TdfeStatusNFe>(3, snRetornoLote)));
    EXPECT_EQ(anunciados,
              (std::vector<TdfeStatusNFe>{snEnvioLote, snOcioso, snRetornoLote, snOcioso}));
    EXPECT_EQ(a.t.nfe.Status(), snOcioso);
    // A set, so its final size of 3 proves that each NF-e received a protocol of its own rather
    // than a neighbour's.
    std::set<std::string> protocolos;
    for (size_t i = 0; i < a.t.nfe.NotasFiscais.Count(); ++i) {
        NotaFiscal& n = a.t.nfe.NotasFiscais.ObtemItem(i);
        SCOPED_TRACE(n.NFe.ide.nNF);
        EsperaAutorizada(n);
        // The digest in the authority's protocol must be that of the local signature, which ties
        // the protocol to this very document and not just to its number.
        EXPECT_EQ(n.NFe.procNFe.digVal, n.NFe.signature.DigestValue);
        protocolos.insert(n.NFe.procNFe.nProt);
        // Read in binary and compared whole, so a line-ending conversion or a stale copy on disk
        // would show as a difference.
        std::ifstream f(n.CalculaNomeArquivoCompleto(), std::ios::binary);
        std::string salvo((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(salvo, n.XMLGerado);
    }
    EXPECT_EQ(protocolos.size(), 3u);
}

TEST(EnvioLote, AnNFeLoadedFromAnotherFolderIsRewrittenThereAndSavedInItsOwn) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& gerada = a.Adiciona(13);
    // Signed first, because XMLAssinado is what gets written to the other folder. The list is then
    // emptied and the file loaded, so the component knows the document by that path.
    gerada.Assina();
    const std::string fora = a.t.pasta + "Recebidas/" + gerada.CalculaNomeArquivo();
    fs::create_directories(a.t.pasta + "Recebidas");
    std::ofstream(fora, std::ios::binary) << gerada.XMLAssinado;
    a.t.nfe.NotasFiscais.Clear();
    ASSERT_TRUE(a.t.nfe.NotasFiscais.CarregaArquivo(fora));
    // The status query's average time becomes the polling's first wait.
    a.t.nfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    ASSERT_TRUE(a.t.nfe.WebServices().StatusServico.Executa());
    ASSERT_TRUE(a.t.nfe.EnviaLote("44"));
    // The status query has to come before the batch for this: without the adjustment the first
    // wait is 0, as in the asynchronous test above.
    EXPECT_EQ(a.esperas.front(), 1000u);
    NotaFiscal& n = a.t.nfe.NotasFiscais.ObtemItem(0);
    EsperaAutorizada(n);
    // Authorisation has to update both copies: the file the NF-e was loaded from and the one under
    // the component's own path. The inequality checked after the loop shows that these are two
    // files, not one compared twice.
    for (const std::string& arquivo : {fora, n.CalculaNomeArquivoCompleto()}) {
        SCOPED_TRACE(arquivo);
        std::ifstream f(arquivo, std::ios::binary);
        std::string salvo((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(salvo, n.XMLGerado);
    }
    EXPECT_NE(fora, n.CalculaNomeArquivoCompleto());
}

TEST(EnvioLote, ASynchronousBatchIsAuthorisedInOneCall) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    a.Adiciona(7);
    // The second argument asks for printing and the third for synchronous processing. No recorded
    // wait means that no polling took place.
    ASSERT_TRUE(a.t.nfe.EnviaLote("42", false, true));
    EXPECT_TRUE(a.esperas.empty());
    EsperaAutorizada(a.t.nfe.NotasFiscais.ObtemItem(0));
}

TEST(EnvioLote, WithThePrintFlagEachAuthorisedNFePrintsThroughTheLinkedDANFE) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    for (int n : {11, 12})
        a.Adiciona(n);
    TZxNFeDANFeRL danfe;
    danfe.MostraPreview = false;
    // The setup dialog is switched on so that each print passes through the hook below, where the
    // output is diverted to a file.
    danfe.MostraSetup = true;
    danfe.MostraStatus = false;
    danfe.DefineZxNFe(&a.t.nfe);
    // The dialog hook is static and shared by the whole process, so the previous one is kept and
    // put back for the tests that run later.
    auto anterior = TDFeReportFortes::DialogoImpressao;
    QStringList impressos;
    // Stands for a user who accepts the dialog. The file number is taken from the list's size
    // before the path is added, so the first print goes to impresso0.pdf and the second to
    // impresso1.pdf.
    TDFeReportFortes::DialogoImpressao = [&](report::PrintOptions& o) {
        o.outputFile = QString::fromStdString(a.t.pasta) +
                       QStringLiteral("impresso%1.pdf").arg(impressos.size());
        impressos << o.outputFile;
        return true;
    };
    // The result is held instead of asserted here: a failed ASSERT returns at once, and the hook,
    // which refers to locals of this test, would stay installed.
    const bool enviado = a.t.nfe.EnviaLote("43", true);
    TDFeReportFortes::DialogoImpressao = anterior;
    ASSERT_TRUE(enviado);
    ASSERT_EQ(impressos.size(), 2);
    // The index ties file to document: impresso0.pdf must show number 11 and impresso1.pdf number
    // 12, so a print out of order or a repeated document fails.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(report::testing::pdfText(impressos[i])
                        .contains(FormataNumeroNF(11 + i)))
            << impressos[i].toStdString();
    }
}

TEST(EnvioLote, PollingStopsAfterTheConfiguredAttempts) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // Ten answers of 105 outlast the two attempts configured below, so the polling gives up while
    // the batch is still being processed and the call ends with that text.
    Autoridade a({"--processamentos", "10"});
    a.t.nfe.Configuracoes().WebServices().DefineTentativas(2);
    a.Adiciona(8);
    std::string m = Mensagem([&] { a.t.nfe.EnviaLote("43"); });
    EXPECT_EQ(m, "Lote em processamento");
    EXPECT_EQ(a.esperas, (std::vector<unsigned>{0, 1000, 1000}));
    EXPECT_FALSE(a.t.nfe.NotasFiscais.ObtemItem(0).Confirmada());
}

// Each rejection: how the document is spoilt and the authority's text expected.
struct CasoRejeicao {
    const char* nome;
    const char* lote;
    const char* motivo;
    // Called after the NF-e is in the list and before the test signs it. A preparation that signs
    // for itself leaves XMLAssinado filled, and the test then does not sign again.
    void (*prepara)(Autoridade&);
};

// For the case whose fault lies in the batch number, "ABC", and not in the document.
void SemPreparo(Autoridade&) {}

// Empties the element inside the hook that runs before signing, so the signature covers the
// emptied text and the schema is the only thing broken. The replaced stretch runs from the opening
// tag up to the closing one: "<natOp>VENDA</natOp>" loses 12 characters, gains 7 and becomes
// "<natOp></natOp>".
void NaturezaVazia(Autoridade& a) {
    a.t.nfe.DefineOnAntesDeAssinar([](std::string& xml, auto&&...) {
        size_t p = xml.find("<natOp>");
        xml.replace(p, xml.find("</natOp>") - p, "<natOp>");
    });
}

void OutraRaizDeCNPJ(Autoridade& a) {
    // A signing hook stands for a program that skips the local root check.
    a.t.nfe.DefineOnAntesDeAssinar([](std::string&, auto&&...) {});
    // The root, the first eight digits, becomes 11444777 instead of 11222333. It is changed before
    // signing, so the signature itself matches the document and the root is what the authority
    // objects to.
    a.t.nfe.NotasFiscais.ObtemItem(0).NFe.emit.CNPJouCPF = "11444777000161";
}

// Signs and then changes one letter of the signed text, so the digest no longer matches. The
// replacement has the same 19 characters, which leaves the rest of the document untouched. Signing
// again would undo the effect; the filled XMLAssinado prevents it.
void AlteradaDepoisDeAssinada(Autoridade& a) {
    NotaFiscal& n = a.t.nfe.NotasFiscais.ObtemItem(0);
    n.Assina();
    size_t p = n.XMLAssinado.find("VENDA DE MERCADORIA");
    n.XMLAssinado.replace(p, 19, "VENDA DE MERCADORIX");
}

// Breaks the key before signing, so the signature is valid over a key whose check digit is wrong.
void DigitoDaChaveErrado(Autoridade& a) {
    a.t.nfe.DefineOnAntesDeAssinar([](std::string& xml, auto&&...) {
        // The searched text is 7 characters long, so adding 7 reaches the key's first digit and
        // adding 43 its 44th and last, the check digit. The next line moves it one up, 9 going
        // round to 0, which gives a different digit in each case.
        size_t p = xml.find("Id=\"NFe") + 7 + 43;
        xml[p] = static_cast<char>('0' + (xml[p] - '0' + 1) % 10);
    });
    NotaFiscal& n = a.t.nfe.NotasFiscais.ObtemItem(0);
    n.Assina();
    // Loading the signed text back brings the altered key into the note's own data as well. A copy
    // is passed, because the text belongs to the note that is being reloaded.
    n.CarregaXML(std::string(n.XMLAssinado));
}

// The expected texts are searched with exact case, which keeps the batch's "Falha no schema XML"
// apart from the document's "Falha no Schema XML da NFe".
const CasoRejeicao kRejeicoes[] = {
    {"lote fora do schema", "ABC", "Rejeição: Falha no schema XML", SemPreparo},
    {"NF-e fora do schema", "1", "Rejeição: Falha no Schema XML da NFe", NaturezaVazia},
    {"raiz do CNPJ", "1",
     "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital", OutraRaizDeCNPJ},
    {"assinatura", "1", "Rejeição: Assinatura difere do calculado", AlteradaDepoisDeAssinada},
    {"dígito da chave", "1", "Rejeição: Digito Verificador da chave de acesso composta inválida",
     DigitoDaChaveErrado},
};

TEST(EnvioLote, RejectionsReportTheAuthoritysTextAndAuthoriseNothing) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    for (const CasoRejeicao& caso : kRejeicoes) {
        SCOPED_TRACE(caso.nome);
        // A new simulator for each case, so number 21 is unknown to it and a duplicate cannot hide
        // the rejection under test.
        Autoridade a;
        a.Adiciona(21);
        caso.prepara(a);
        NotaFiscal& n = a.t.nfe.NotasFiscais.ObtemItem(0);
        if (n.XMLAssinado.empty())
            n.Assina();
        // Sent as signed, past the local schema check, as a foreign program might.
        std::string m = Mensagem([&] { a.t.nfe.WebServices().EnviaLote(caso.lote); });
        EXPECT_NE(m.find(caso.motivo), std::string::npos) << m;
        EXPECT_FALSE(n.Confirmada());
        // Without the nfeProc root the document has not been turned into the processed one, so a
        // rejected NF-e cannot pass for an authorised one.
        EXPECT_EQ(n.XMLGerado.find("<nfeProc"), std::string::npos);
    }
}

TEST(EnvioLote, DuplicatesAreRejectedAndTheFirstAuthorisationIsKept) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& original = a.Adiciona(31);
    ASSERT_TRUE(a.t.nfe.EnviaLote("1"));
    // Copied, so the comparison after the second sending is against the old value and not against
    // the same field.
    std::string protocolo = original.NFe.procNFe.nProt;

    // The same list sent again: the 204 answer leaves the authorisation in place.
    std::vector<std::string> log;
    a.t.nfe.OnGerarLog = [&](const std::string& linha, bool&) { log.push_back(linha); };
    // A duplicate answer is no failure here, because the loaded NF-e is already authorised. The
    // rejection must still reach the log, searched up to "[nRec:" since the receipt number after
    // it varies.
    EXPECT_TRUE(a.t.nfe.EnviaLote("2"));
    EXPECT_EQ(original.NFe.procNFe.nProt, protocolo);
    EXPECT_TRUE(original.Confirmada());
    bool registrado = false;
    for (const std::string& l : log)
        registrado =
            registrado || l.find("Rejeição: Duplicidade de NF-e [nRec:") != std::string::npos;
    EXPECT_TRUE(registrado);

    // The same document from another installation, and the same number under another key.
    struct Caso {
        const char* motivo;
        // Part of the access key. With 12345678 the rebuilt document gets the key of the first
        // one; with 87654321 number 31 goes out under another key, which the authority reports
        // with a text of its own.
        int cNF;
    } casos[] = {
        {"Rejeição: Duplicidade de NF-e [nRec:", 12345678},
        {"Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: ", 87654321}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        // A component that has no authorisation for this NF-e, unlike the one above, so the same
        // duplicate answer ends in an error. It shares the simulator through the first component's
        // services file.
        ComponenteTeste outro;
        TConfiguracoesNFe& c = outro.nfe.Configuracoes();
        c.Arquivos().DefineIniServicos(a.t.pasta + "simulador.ini");
        c.WebServices().ArquivoCA = Simulador::ArquivoCA();
        outro.nfe.WebServices().RetRecepcao.Espera = [](unsigned) {};
        NotaFiscal& n = outro.Nota([&](TNFe& nfe) {
            nfe.ide.nNF = 31;
            nfe.ide.cNF = caso.cNF;
        });
        std::string m = Mensagem([&] { outro.nfe.EnviaLote("3"); });
        EXPECT_NE(m.find(caso.motivo), std::string::npos) << m;
        EXPECT_FALSE(n.Confirmada());
    }
}

TEST(Consulta, AQueryGivesALoadedNFeItsProtocolAndProcessedDocument) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& enviada = a.Adiciona(51);
    enviada.Assina();
    // Taken before sending, so this text carries the signature but no protocol. It is what a
    // second component, which never sent the NF-e, is given to load.
    const std::string assinado = enviada.XMLAssinado;
    ASSERT_TRUE(a.t.nfe.EnviaLote("1"));

    ComponenteTeste outro;
    outro.nfe.Configuracoes().Arquivos().DefineIniServicos(a.t.pasta + "simulador.ini");
    outro.nfe.Configuracoes().WebServices().ArquivoCA = Simulador::ArquivoCA();
    outro.nfe.Configuracoes().Arquivos().Salvar = false;
    ASSERT_TRUE(outro.nfe.NotasFiscais.CarregaTexto(assinado));
    NotaFiscal& n = outro.nfe.NotasFiscais.ObtemItem(0);
    EXPECT_FALSE(n.Confirmada());
    ASSERT_TRUE(outro.nfe.ConsultaSituacao());
    TNFeConsulta& c = outro.nfe.WebServices().Consulta;
    EXPECT_EQ(c.cStat, 100);
    EXPECT_EQ(c.nProt, enviada.NFe.procNFe.nProt);
    EsperaAutorizada(n);

    // A key the authority does not know.
    std::string chave = enviada.ObtemNumID();
    // Index 30 falls in the nine digits of the document number, so 000000051 becomes 000009051. A
    // 9 already there would become 8, so the key differs in either case.
    chave[30] = chave[30] == '9' ? '8' : '9';
    int dv = 0;
    // The check digit is recomputed over the first 43 digits, so the key is well formed and the
    // answer is the authority's 217 rather than a complaint about the digit.
    CalculaDigitoChaveAcesso(chave.substr(0, 43), dv);
    chave[43] = static_cast<char>('0' + dv);
    outro.nfe.ConsultaSituacao(chave);
    EXPECT_EQ(c.cStat, 217);
    // Querying by an explicit key empties the loaded list, so n must not be used from here on.
    EXPECT_EQ(outro.nfe.NotasFiscais.Count(), 0u);
}

TEST(Consulta, AQueryThatBringsEventsSavesTheDocumentWithThemBesideTheNFe) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& n = Autorizada(a, 65);
    TNFeConsulta& c = a.t.nfe.WebServices().Consulta;
    // Built from the NF-e's own folder and key, so the test also fixes where the document with
    // events is stored and under which name.
    const std::string arquivo = n.CalculaPathArquivo() + n.ObtemNumID() + "-NFeDFe.xml";
    // No event yet: no such document.
    ASSERT_TRUE(a.t.nfe.ConsultaSituacao());
    EXPECT_EQ(c.XMLNFeDFe, "");
    EXPECT_FALSE(fs::exists(arquivo));

    TInfEvento& e = a.t.nfe.EventoNFe().evento.AdicionaNovo().infEvento;
    e.chNFe = n.ObtemNumID();
    e.dhEvento = CodificaDataHora(2024, 3, 16, 9, 0, 0);
    e.tpEvento = tevCCe;
    e.detEvento.xCorrecao = "Endereco de entrega corrigido para a rua quatro";
    e.detEvento.DefinexCondUso("");
    ASSERT_TRUE(a.t.nfe.EnviaEvento(7));
    ASSERT_TRUE(a.t.nfe.ConsultaSituacao());
    EXPECT_EQ(c.cStat, 100);
    ASSERT_NE(c.XMLNFeDFe, "");
    std::ifstream f(arquivo, std::ios::binary);
    std::string salvo((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(salvo, c.XMLNFeDFe);
    // Read by an outside parser: one document, the NF-e with its protocol and the event.
    QTemporaryDir dir;
    // Written out separately, so the parser judges the text held in memory, while the saved file
    // has already been compared with it.
    const std::string copia = dir.path().toStdString() + "/dfe.xml";
    std::ofstream(copia, std::ios::binary) << c.XMLNFeDFe;
    std::string saida;
    ASSERT_EQ(crypto::teste::Executa("xmllint", {"--xpath", "count(/NFeDFe/procNFe/*)", copia},
                                     saida),
              0)
        << saida;
    EXPECT_EQ(saida, "2\n");  // NFe and protNFe
    // Matching by local-name() ignores the namespace of the elements inside retEvento, which a
    // plain name in XPath would not match. The expected text ends in a newline because xmllint
    // prints one after the value.
    ASSERT_EQ(crypto::teste::Executa(
                  "xmllint",
                  {"--xpath", "string(//*[local-name()='retEvento']//*[local-name()='cStat'])",
                   copia},
                  saida),
              0)
        << saida;
    EXPECT_EQ(saida, "135\n");
}

TEST(Consulta, ACancelledNFeKeepsItsAuthorisationOrTakesTheCancellationAsTheSettingSays) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& n = Autorizada(a, 67);
    // A copy, because the second case below replaces the note's protocol with the one of the
    // cancellation.
    const std::string autorizacao = n.NFe.procNFe.nProt;
    TInfEvento& e = a.t.nfe.EventoNFe().evento.AdicionaNovo().infEvento;
    e.chNFe = n.ObtemNumID();
    e.dhEvento = CodificaDataHora(2024, 3, 16, 9, 0, 0);
    e.tpEvento = tevCancelamento;
    e.detEvento.xJust = "Cliente desistiu da compra antes da entrega";
    ASSERT_TRUE(a.t.nfe.EnviaEvento(9));
    const std::string cancelamento = a.t.nfe.EventoNFe().evento.ObtemItem(0).RetInfEvento.nProt;
    ASSERT_EQ(cancelamento.size(), 15u);

    struct Caso {
        bool atualizar;
        int cStatNota;
        const std::string& protocolo;
    } casos[] = {{false, 100, autorizacao}, {true, 101, cancelamento}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.atualizar);
        a.t.nfe.Configuracoes().Geral().AtualizarXMLCancelado = c.atualizar;
        ASSERT_TRUE(a.t.nfe.ConsultaSituacao());
        // The authority's answer is 101 with the cancellation's protocol in both cases. The
        // setting decides just what the loaded note and its file take from it.
        EXPECT_EQ(a.t.nfe.WebServices().Consulta.cStat, 101);
        EXPECT_EQ(a.t.nfe.WebServices().Consulta.nProt, cancelamento);
        EXPECT_EQ(n.NFe.procNFe.nProt, c.protocolo);
        // The stored document is still the signed NF-e with that protocol.
        std::ifstream f(n.CalculaNomeArquivoCompleto(), std::ios::binary);
        std::string salvo((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(salvo, n.XMLGerado);
        EXPECT_NE(salvo.find("<nProt>" + c.protocolo + "</nProt>"), std::string::npos);
        EXPECT_NE(salvo.find("<cStat>" + std::to_string(c.cStatNota) + "</cStat>"),
                  std::string::npos);
        std::string saida;
        // The signature covers infNFe, and the protocol lies outside it, so exchanging the
        // protocol must leave the signature valid.
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(salvo, "infNFe", saida)) << saida;
        EXPECT_TRUE(ValidoPeloSchema(salvo, "procNFe_v4.00.xsd", saida)) << saida;
    }
}

TEST(Inutilizacao, AVoidedRangeGivesAProofValidAgainstItsSchema) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    TWebServices& ws = a.t.nfe.WebServices();
    // Voids numbers 500 to 510 of model 55, series 1, for the year 2024; both ends belong to the
    // range.
    ASSERT_TRUE(ws.InutilizaNumeracao(kCNPJ, "Numeracao pulada por falha no sistema", 2024, 55, 1,
                                      500, 510));
    TNFeInutilizacao& i = ws.Inutilizacao;
    EXPECT_EQ(i.cStat, 102);
    EXPECT_EQ(i.nProt.size(), 15u);
    std::string saida;
    EXPECT_TRUE(ValidoPeloSchema(i.XMLProcInut, "procInutNFe_v4.00.xsd", saida)) << saida;
    std::ifstream f(i.NomeArqProcInut, std::ios::binary);
    EXPECT_TRUE(f.good()) << i.NomeArqProcInut;
    // The same range again: 563, the proof kept, the call failed.
    std::string m = Mensagem([&] {
        ws.InutilizaNumeracao(kCNPJ, "Numeracao pulada por falha no sistema", 2024, 55, 1, 500,
                              510);
    });
    EXPECT_NE(m.find("Rejeição: Já existe pedido de Inutilização"), std::string::npos) << m;
    // The failure must read as the authority's refusal, without the wording of a timeout.
    EXPECT_EQ(m.find("Tempo"), std::string::npos);
    EXPECT_FALSE(i.XMLProcInut.empty());
    // A short justification never leaves.
    EXPECT_THROW(ws.InutilizaNumeracao(kCNPJ, "curta", 2024, 55, 1, 600, 610), EZxDFeException);
}

TEST(Eventos, CorrectionLetterAndCancellationGiveProofsValidAgainstTheirSchemas) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& n = a.Adiciona(61);
    ASSERT_TRUE(a.t.nfe.EnviaLote("1"));
    TEventoNFe& lote = a.t.nfe.EventoNFe();

    struct Caso {
        TdfeTipoEvento tipo;
        const char* schemaProva;
    } casos[] = {{tevCCe, "procCCeNFe_v1.00.xsd"},
                 {tevCancelamento, "procEventoCancNFe_v1.00.xsd"}};
    int id = 1;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.schemaProva);
        // Each batch holds a single event, so index 0 is the event of the current case when the
        // result is read.
        lote.evento.Clear();
        TInfEvento& e = lote.evento.AdicionaNovo().infEvento;
        e.chNFe = n.ObtemNumID();
        e.dhEvento = CodificaDataHora(2024, 3, 16, 9, 0, 0);
        e.tpEvento = caso.tipo;
        if (caso.tipo == tevCCe) {
            e.detEvento.xCorrecao = "Endereco de entrega corrigido para a rua dois";
            e.detEvento.DefinexCondUso("");
        } else {
            // No protocol given: the loaded NF-e's is used.
            e.detEvento.xJust = "Cliente desistiu da compra antes da entrega";
        }
        ASSERT_TRUE(a.t.nfe.EnviaEvento(id++));
        const TRetInfEvento& r = lote.evento.ObtemItem(0).RetInfEvento;
        EXPECT_EQ(r.cStat, 135) << r.xMotivo;
        // The test sets no sequence number. Both events go out with 1, so the cancellation is not
        // counted on from the letter.
        EXPECT_EQ(lote.evento.ObtemItem(0).infEvento.nSeqEvento, 1);
        std::string saida;
        EXPECT_TRUE(ValidoPeloSchema(r.XML, caso.schemaProva, saida)) << saida;
        EXPECT_TRUE(fs::exists(r.NomeArquivo)) << r.NomeArquivo;
    }
    ASSERT_TRUE(a.t.nfe.ConsultaSituacao(n.ObtemNumID()));
    EXPECT_EQ(a.t.nfe.WebServices().Consulta.cStat, 101);
}

TEST(Eventos, WithoutTheSchemaPackagesACancellationGoesOutUnvalidatedAndTheUserIsTold) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    const std::string vazia = a.t.pasta + "SemSchemasEvento/";
    fs::create_directories(vazia);
    // An empty folder hides the schemas from the component alone. The test's own check takes them
    // from PastaSchemasNFe(), so the proof can still be judged further down.
    a.t.nfe.Configuracoes().Arquivos().DefinePathSchemas(vazia);
    NotaFiscal& n = Autorizada(a, 62);
    EsperaAutorizada(n);
    // The batch goes through without local validation, but a warning has to be waiting for the
    // user.
    EXPECT_NE(a.t.nfe.TomaAvisoValidacao(), "");

    TEventoNFe& lote = a.t.nfe.EventoNFe();
    TInfEvento& e = lote.evento.AdicionaNovo().infEvento;
    e.chNFe = n.ObtemNumID();
    e.dhEvento = CodificaDataHora(2024, 3, 16, 9, 0, 0);
    e.tpEvento = tevCancelamento;
    e.detEvento.xJust = "Cliente desistiu da compra antes da entrega";
    // The simulator judges the request against the packages it has.
    ASSERT_TRUE(a.t.nfe.EnviaEvento(1)) << a.t.nfe.WebServices().EnvEvento.Msg;
    const TRetInfEvento& r = lote.evento.ObtemItem(0).RetInfEvento;
    EXPECT_EQ(r.cStat, 135) << r.xMotivo;
    std::string saida;
    EXPECT_TRUE(ValidoPeloSchema(r.XML, "procEventoCancNFe_v1.00.xsd", saida)) << saida;
    // The test never fills the Id, so the component must have done so, even though local
    // validation was skipped.
    EXPECT_FALSE(lote.evento.ObtemItem(0).infEvento.Id.empty());

    // A batch of a type without a schema of its own is still never sent.
    lote.evento.Clear();
    // This type leads to no schema at all, which is different from a schema file that is not
    // found: the first stops the batch with an error, the second lets it go with a warning.
    TInfEvento& sem = lote.evento.AdicionaNovo().infEvento;
    sem.chNFe = n.ObtemNumID();
    sem.tpEvento = tevNaoMapeado;
    EXPECT_EQ(Mensagem([&] { a.t.nfe.EnviaEvento(2); }),
              "Falha na validação da Mensagem do Evento: Schema do Evento não foi definido");
}

TEST(Eventos, AKeyGivenWithItsPrefixGoesOutAsItsDigitsAndGetsItsResult) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& n = Autorizada(a, 63);
    TEventoNFe& lote = a.t.nfe.EventoNFe();
    TInfEvento& e = lote.evento.AdicionaNovo().infEvento;
    e.chNFe = "NFe" + n.ObtemNumID();
    e.dhEvento = CodificaDataHora(2024, 3, 16, 9, 0, 0);
    e.tpEvento = tevCCe;
    e.detEvento.xCorrecao = "Endereco de entrega corrigido para a rua tres";
    e.detEvento.DefinexCondUso("");
    ASSERT_TRUE(a.t.nfe.EnviaEvento(5)) << a.t.nfe.WebServices().EnvEvento.Msg;
    // The event in the batch is itself rewritten to the 44 digits, and e still refers to it. The
    // result checked next has to be attached to that same event.
    EXPECT_EQ(e.chNFe, n.ObtemNumID());
    const TRetInfEvento& r = lote.evento.ObtemItem(0).RetInfEvento;
    EXPECT_EQ(r.cStat, 135) << r.xMotivo;
    EXPECT_TRUE(fs::exists(r.NomeArquivo)) << r.NomeArquivo;
}

TEST(Eventos, ACancellationOfAnNFeLoadedWithoutItsProtocolAsksTheAuthorityForIt) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    NotaFiscal& enviada = a.Adiciona(66);
    enviada.Assina();
    const std::string assinado = enviada.XMLAssinado;
    ASSERT_TRUE(a.t.nfe.EnviaLote("1"));
    // Protocol and key are copied because the list holding this NF-e is cleared below.
    const std::string protocolo = enviada.NFe.procNFe.nProt;
    const std::string chave = enviada.ObtemNumID();
    a.t.nfe.NotasFiscais.Clear();
    ASSERT_TRUE(a.t.nfe.NotasFiscais.CarregaTexto(assinado));
    // Confirms the starting point: had the loaded NF-e a protocol already, the cancellation would
    // prove nothing about asking the authority.
    ASSERT_EQ(a.t.nfe.NotasFiscais.ObtemItem(0).NFe.procNFe.nProt, "");

    TEventoNFe& lote = a.t.nfe.EventoNFe();
    lote.evento.Clear();
    TInfEvento& e = lote.evento.AdicionaNovo().infEvento;
    e.dhEvento = CodificaDataHora(2024, 3, 16, 9, 0, 0);
    e.tpEvento = tevCancelamento;
    e.detEvento.xJust = "Cliente desistiu da compra antes da entrega";
    // No key, no author, no protocol: all three come from the loaded NF-e and the authority.
    ASSERT_TRUE(a.t.nfe.EnviaEvento(8)) << a.t.nfe.WebServices().EnvEvento.Msg;
    EXPECT_EQ(e.chNFe, chave);
    EXPECT_EQ(SoDigitos(e.CNPJ), kCNPJ);
    EXPECT_EQ(e.detEvento.nProt, protocolo);
    EXPECT_EQ(lote.evento.ObtemItem(0).RetInfEvento.cStat, 135);
}

TEST(Eventos, RefusalsStopTheBatchEvenWhenTheLogHandlerTakesThem) {
    Autoridade a;
    // Marks each log line as handled. The refusals below must throw all the same, or an invalid
    // batch would go on to be sent.
    a.t.nfe.OnGerarLog = [](const std::string&, bool& tratado) { tratado = true; };
    a.Adiciona(71);
    TEventoNFe& lote = a.t.nfe.EventoNFe();
    TInfEvento& e = lote.evento.AdicionaNovo().infEvento;
    // A key of 44 digits that no loaded NF-e has; the list holds just number 71.
    e.chNFe = std::string(43, '3') + "5";
    e.tpEvento = tevCCe;
    std::string m = Mensagem([&] { a.t.nfe.EnviaEvento(1); });
    EXPECT_EQ(m, "Não existe NFe com a chave [" + e.chNFe + "] carregada");
    // Twenty more on top of the event already there make 21, one over the limit, and the size is
    // reported before the unknown key of the first event.
    for (int i = 0; i < 20; ++i)
        lote.evento.AdicionaNovo();
    m = Mensagem([&] { a.t.nfe.EnviaEvento(1); });
    EXPECT_EQ(m,
              "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade "
              "atual: 21");

    // An over-size list of NF-e is refused before anything is signed or sent.
    a.t.nfe.NotasFiscais.Clear();
    for (int i = 0; i < 51; ++i)
        a.Adiciona(100 + i);
    m = Mensagem([&] { a.t.nfe.EnviaLote("1"); });
    EXPECT_EQ(m,
              "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade "
              "atual: 51");
    // Still unsigned, which shows that the size is checked before the signing starts.
    EXPECT_TRUE(a.t.nfe.NotasFiscais.ObtemItem(0).XMLAssinado.empty());
}

TEST(CSC, TheSecurityCodesReachTheCallerButNeverTheSavedExchange) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a;
    TConfiguracoesNFe& c = a.t.nfe.Configuracoes();
    // The CSC service's address stands in the NFC-e section of the services file, so the model has
    // to be switched before the call.
    c.Geral().DefineModeloDF(moNFCe);
    // Both kinds of saving are turned on, so the search for leaked codes further down has files to
    // look at.
    c.Geral().Salvar = true;
    c.WebServices().Salvar = true;
    TAdministrarCSCNFCe& s = a.t.nfe.WebServices().AdministrarCSC;
    s.raizCNPJ = "11222333";

    s.indOp = ocsSolicitarNovo;
    ASSERT_TRUE(s.Executa()) << s.Msg;
    ASSERT_EQ(s.RetornoCSC->cStat, 151);
    const std::string novo = s.RetornoCSC->dadosCsc.ObtemItem(0).codigoCsc;
    EXPECT_EQ(novo.size(), 16u);
    // The new code gets identifier 2 because the simulator already holds one, the code that the
    // query returns first and that is then revoked as number 1.
    EXPECT_EQ(s.RetornoCSC->dadosCsc.ObtemItem(0).idCsc, 2);

    s.indOp = ocsConsultar;
    ASSERT_TRUE(s.Executa()) << s.Msg;
    ASSERT_EQ(s.RetornoCSC->dadosCsc.Count(), 2u);
    const std::string antigo = s.RetornoCSC->dadosCsc.ObtemItem(0).codigoCsc;

    s.indOp = ocsRevogar;
    s.idCsc = 1;
    s.codigoCsc = antigo;
    ASSERT_TRUE(s.Executa()) << s.Msg;
    EXPECT_EQ(s.RetornoCSC->cStat, 152);
    // Revoked already: the authority refuses and the call says so.
    EXPECT_FALSE(s.Executa());
    EXPECT_EQ(s.Msg, "Rejeição: CSC a revogar não confere com o ativo");

    // Every exchange was saved (request, reply and their envelopes), none with a code in it.
    std::set<std::string> sufixos;
    int mascarados = 0;
    for (const auto& e : fs::recursive_directory_iterator(a.t.pasta)) {
        const std::string nome = e.path().filename().string();
        if (!e.is_regular_file() || nome.find("csc") == std::string::npos)
            continue;
        // Cut at the first hyphen, so what precedes it, which varies from file to file, drops out
        // and the kind of message remains, such as "-ped-csc.xml".
        sufixos.insert(nome.substr(nome.find('-')));
        std::ifstream f(e.path(), std::ios::binary);
        std::string texto((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(texto.find(novo), std::string::npos) << nome;
        EXPECT_EQ(texto.find(antigo), std::string::npos) << nome;
        if (texto.find("<codigoCsc>****************</codigoCsc>") != std::string::npos)
            ++mascarados;
    }
    // Shows that the searches above came up empty because codes were masked, and not because no
    // saved file had a place for one.
    EXPECT_GT(mascarados, 0);
    EXPECT_EQ(sufixos, (std::set<std::string>{"-csc-soap.xml", "-csc.xml", "-ped-csc-soap.xml",
                                              "-ped-csc.xml"}));
}

TEST(Distribuicao, DocumentsAreSavedUnderDigitNamesAndTheNSUAdvances) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    Autoridade a({"--semear-distribuicao", kCNPJ});
    NotaFiscal& n = a.Adiciona(81);
    // Authorised before the distribution is queried, so that this NF-e is among the documents
    // delivered and its "-nfe.xml" file can be looked for.
    ASSERT_TRUE(a.t.nfe.EnviaLote("1"));
    std::string download = a.t.pasta + "Download";
    a.t.nfe.Configuracoes().Arquivos().DownloadDFe.PathDownload = download;

    ASSERT_TRUE(a.t.nfe.ConsultaDistribuicaoUltimoNSU(35, kCNPJ, "0"));
    TDistribuicaoDFe& d = a.t.nfe.WebServices().DistribuicaoDFe;
    EXPECT_EQ(d.RetornoDistribuicao->cStat, 138);
    EXPECT_EQ(d.RetornoDistribuicao->ultNSU, "000000000000005");
    EXPECT_EQ(d.RetornoDistribuicao->maxNSU, "000000000000005");
    EXPECT_NE(d.Msg.find("Documento NSU 000000000000002 ignorado: schema \"resGTIN_v9.99.xsd\" "
                         "desconhecido"),
              std::string::npos)
        << d.Msg;
    // regex_match has to cover the whole name, so a separator, a dot sequence or a prefix in front
    // of the digits is refused.
    const std::regex soDigitos("[0-9]+-(resNFe|resEventoNFe|nfe)\\.xml");
    for (const std::string& nome : d.ListaArquivos)
        EXPECT_TRUE(std::regex_match(nome, soDigitos)) << nome;
    // Five numbers were delivered, 1 to 5, and number 2 was passed over for its unknown schema,
    // which leaves four files. The skipped document does not hold back ultNSU.
    EXPECT_EQ(d.ListaArquivos.size(), 4u);
    EXPECT_NE(
        std::find(d.ListaArquivos.begin(), d.ListaArquivos.end(), n.ObtemNumID() + "-nfe.xml"),
        d.ListaArquivos.end());
    // Everything written lies inside the download folder, under those names.
    size_t arquivos = 0;
    // The search covers the component's whole folder and not just Download, so a file written
    // elsewhere is found too. rfind with position 0 tests whether the path begins with the
    // download folder.
    for (const auto& e : fs::recursive_directory_iterator(a.t.pasta)) {
        std::string caminho = e.path().string();
        if (!e.is_regular_file() || caminho.find("resNFe") == std::string::npos)
            continue;
        ++arquivos;
        EXPECT_EQ(caminho.rfind(download, 0), 0u) << caminho;
        EXPECT_TRUE(std::regex_match(e.path().filename().string(), soDigitos)) << caminho;
    }
    EXPECT_GT(arquivos, 0u);

    // Continues from the last number received. Nothing newer exists, so the answer is 137, and the
    // file list must be emptied rather than keep the names of the previous call.
    ASSERT_TRUE(a.t.nfe.ConsultaDistribuicaoUltimoNSU(35, kCNPJ, d.RetornoDistribuicao->ultNSU));
    EXPECT_EQ(d.RetornoDistribuicao->cStat, 137);
    EXPECT_TRUE(d.ListaArquivos.empty());
}

// Each fault of the exchange and the system's message it must end with.
struct CasoFalha {
    // Names the service and the fault it commits, joined by an equals sign, and is passed to the
    // simulator as it stands.
    const char* argumento;
    const char* mensagem;
};

// The first five strike the sending of the batch; the last lets the batch be accepted and strikes
// the query for its result. An empty and a truncated answer end in the same message.
const CasoFalha kFalhas[] = {
    {"NFeAutorizacao4=atraso", "Tempo de espera esgotado"},
    {"NFeAutorizacao4=reset", "Falha de comunicação com o webservice"},
    {"NFeAutorizacao4=http503", "Erro HTTP 503 ao comunicar com o webservice"},
    {"NFeAutorizacao4=vazio", "Erro ao obter resposta do webservice."},
    {"NFeAutorizacao4=truncado", "Erro ao obter resposta do webservice."},
    {"NFeRetAutorizacao4=reset", "Falha de comunicação com o webservice"},
};

TEST(FalhasDeComunicacao, EachEndsWithAMessageAndALaterQueryResolvesTheOutcome) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    for (const CasoFalha& caso : kFalhas) {
        SCOPED_TRACE(caso.argumento);
        // A fresh simulator for each fault. The delay matters to the first case alone and has to
        // outlast the time-out set on the next line, or the answer would arrive in time and no
        // error would follow.
        Autoridade a({"--falha", caso.argumento, "--atraso", "30"});
        a.t.nfe.Configuracoes().WebServices().DefineTimeOut(3000);
        NotaFiscal& n = a.Adiciona(91);
        std::string m = Mensagem([&] { a.t.nfe.EnviaLote("1"); });
        EXPECT_NE(m.find(caso.mensagem), std::string::npos) << m;
        EXPECT_FALSE(n.Confirmada());
        EXPECT_EQ(n.XMLGerado.find("<nfeProc"), std::string::npos);
        // The authority did process the batch: the query finds the authorisation.
        ASSERT_TRUE(a.t.nfe.ConsultaSituacao());
        EsperaAutorizada(n);
    }
}

TEST(FalhasDeComunicacao, AHandlerThatAlwaysRetriesIsStoppedAfterTheConfiguredAttempts) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    // The fault has to persist through the retries: if one of them were answered normally, the
    // call would succeed and there would be no message to check.
    Autoridade a({"--falha", "NFeStatusServico4=http503:100"});
    int chamadas = 0;
    a.t.nfe.OnTransmitError = [&](int http, int, const std::string&, const std::string&,
                                  const std::string&, bool& retentar, bool&) {
        EXPECT_EQ(http, 503);
        ++chamadas;
        retentar = true;
    };
    std::string m = Mensagem([&] { a.t.nfe.WebServices().StatusServico.Executa(); });
    EXPECT_NE(m.find("Erro HTTP 503"), std::string::npos) << m;
    // The handler is called for the first transmission and again for each retry, so with 2
    // configured attempts it would run 3 times. Without that limit a handler that keeps asking to
    // retry would hold the call in a loop.
    EXPECT_EQ(chamadas, a.t.nfe.Configuracoes().WebServices().Tentativas() + 1);
}

}  // namespace
}  // namespace zx::fiscal
