/*
 * Runs the CT-e component end to end, mostly against a local simulator of the tax authority's
 * services and in part with no service at all. A test builds a component in its own temporary
 * folder, fills its document or event list from samples, sends, and then checks the status fields,
 * the stored XML and the files written. Outside tools act as judges: xmllint checks documents
 * against the schemas, xmlsec and openssl check signatures. The simulator remembers what it has
 * authorised, so document numbers and the order of sends matter inside a test. Without a log
 * handler a failed send is raised as an exception; with one that sets its flag, the same failure
 * comes back as false.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <set>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_webservices.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::cte::componente_teste {

namespace {

using net::teste::Simulador;

// Gives the folder of a schema package with a closing slash, so that callers append a file name
// directly. With the variable unset the null pointer is replaced before it reaches std::string,
// which must not be built from null; the path then starts at the root and schema checks fail
// instead of crashing.
std::string Schemas(const std::string& pacote) {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return std::string(dir ? dir : "") + "/" + pacote + "/";
}

// Judges a document with xmllint, outside the component's own validator, so an error shared by
// writer and validator still shows. The xsd name is resolved inside the 3.00a package, and exit
// code 0 is the one success. The tool's output goes to saida for the failure message, and the
// folder is deleted on return.
bool ValidoContra(const std::string& xml, const std::string& xsd, std::string& saida) {
    QTemporaryDir dir;
    std::string arquivo = dir.path().toStdString() + "/doc.xml";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before xmllint opens it.
    std::ofstream(arquivo, std::ios::binary) << xml;
    return crypto::teste::Executa("xmllint",
                                  {"--noout", "--schema", Schemas("cte-3.00a") + xsd, arquivo},
                                  saida) == 0;
}

// Turns an exception into its text, so tests can compare messages. The fixed text returned when
// nothing was thrown serves as a sentinel that callers compare against. Exceptions not derived
// from std::exception pass through.
std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// The CT-e component of the test company working in a temporary folder, pointed at the
// simulator when one is given.
struct Componente {
    // Settings come first, then the services table is written to disk and handed over, and the
    // simulator's certificate authority and timeout are set last. The signing certificate is the
    // test company's, and the environment is homologation, which is why the sections below end in
    // _H.
    explicit Componente(const Simulador* sim = nullptr, bool os = false)
        : pasta(dir.path().toStdString() + "/") {
        TConfiguracoesCTe& c = cte.Configuracoes();
        // Chosen before documents are added, because Adiciona reads the model back to pick the
        // matching sample.
        if (os)
            c.Geral().DefineModeloDF(moCTeOS);
        c.Arquivos().DefinePathSalvar(pasta + "Docs");
        c.Arquivos().DefinePathSchemas(Schemas("cte-3.00a"));
        c.Arquivos().PathCTe = pasta + "CTe";
        c.Arquivos().PathInu = pasta + "Inu";
        c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.Certificados().DefineSenha(crypto::teste::kSenha);
        c.WebServices().Ambiente = taHomologacao;
        // With no simulator the addresses still have a valid form but lead to a local port, so
        // tests that should be refused early never reach a real service.
        std::string base = sim ? sim->Url("/ws/") : "https://127.0.0.1:9/ws/";
        std::string ini;
        // Both models get the same addresses under their own section names, so one table serves
        // CT-e and CT-e OS. With the first pair, for example, the section [CTe_SP_H] gets the key
        // CTeStatusServico_3.00, pointing at base followed by CteStatusServico.
        for (const char* modelo : {"CTe", "CTeOS"}) {
            ini += std::string("[") + modelo + "_SP_H]\n";
            for (const auto& [servico, caminho] :
                 {std::pair{"CTeStatusServico", "CteStatusServico"},
                  {"CTeRecepcao", "CteRecepcao"},
                  {"CTeRecepcaoSinc", "CteRecepcaoSinc"},
                  {"CTeRecepcaoOS", "CteRecepcaoOS"},
                  {"CTeRetRecepcao", "CteRetRecepcao"},
                  {"CTeConsultaProtocolo", "CteConsulta"},
                  {"CTeInutilizacao", "CteInutilizacao"},
                  {"RecepcaoEvento", "CteRecepcaoEvento"},
                  {"RecepcaoEventoAN", "an/CteRecepcaoEvento"}})
                ini += std::string(servico) + "_3.00=" + base + caminho + "\n";
            ini += "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
            ini += "CTeConsultaCadastro_2.00=" + base + "CadConsultaCadastro4\n";
            // Opens a new section, so it has to come after the state's keys: a key written below
            // it would belong to the national section. The distribution service is looked up
            // there, not under the state.
            ini += std::string("[") + modelo + "_AN_H]\nCTeDistribuicaoDFe_1.00=" + base +
                   "CTeDistribuicaoDFe\n";
        }
        // Closed at the end of the statement, so the table is whole on disk when its path is given
        // to the settings in the next step.
        std::ofstream(pasta + "ZxCTeServicos.ini") << ini;
        c.Arquivos().DefineIniServicos(pasta + "ZxCTeServicos.ini");
        // The simulator answers over HTTPS with a certificate of its own test authority, which has
        // to be named or the connection would be refused.
        if (sim) {
            c.WebServices().ArquivoCA = Simulador::ArquivoCA();
            c.WebServices().DefineTimeOut(8000);
        }
        // The pause between polls for a batch result is replaced by an empty function, so batch
        // tests ask again at once instead of sleeping.
        cte.WebServices().Retorno->Espera = [](unsigned) {};
    }

    // Adds a sample document of the configured model under the given number. Tests rely on that
    // number being the varying part: reusing one against the same simulator is how a duplicate is
    // made. The reference is to the list's own item, so it must not be used after
    // Conhecimentos.Clear().
    Conhecimento& Adiciona(int nCT) {
        Conhecimento& c = cte.Conhecimentos.Adiciona();
        bool os = cte.Configuracoes().Geral().ModeloDF() == moCTeOS;
        auto exemplo = os ? CTeOSExemplo() : CTeExemplo();
        exemplo->ide.nCT = nCT;
        exemplo->ide.tpAmb = taHomologacao;
        // The sample arrives with signature and QR code data already filled. Both are emptied so
        // that what a test later finds there was produced by the component.
        exemplo->signature = TSignature();
        exemplo->infCTeSupl = TinfCTeSupl();
        c.CTe = std::move(*exemplo);
        return c;
    }

    // Declaration order matters: pasta is built from dir, so dir has to exist first. Destruction
    // runs backwards, so the component is gone before its folder is removed.
    QTemporaryDir dir;
    std::string pasta;
    TZxCTe cte;
};

// Start arguments for a simulator that validates against the 3.00a package and has the
// distribution schemas, which live in a separate package. Tests that need a fault or a delayed
// result write their own list.
std::vector<std::string> ArgumentosCTe() {
    return {"--schemas-cte", Schemas("cte-3.00a"), "--schemas-cte-dist", Schemas("cte-3.00")};
}

}  // namespace

// Signs offline in four combinations of model and indentation, since whitespace inside the signed
// element is part of the digest and could break the signature.
TEST(CTeComponente, AssinaComQRCodeEVerificaPeloXmlsec) {
    for (bool os : {false, true}) {
        for (bool indentado : {false, true}) {
            Componente t(nullptr, os);
            t.cte.Configuracoes().Geral().IdentarXML = indentado;
            Conhecimento& c = t.Adiciona(10);
            c.Assina();
            std::string saida;
            EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(c.XMLAssinado, "infCte", saida))
                << os << indentado << saida;
            EXPECT_NE(c.XMLAssinado.find("<qrCodCTe>"), std::string::npos);
            // The closing CDATA mark directly after tpAmb=2 proves that the address ends there. In
            // normal emission the QR code carries just key and environment; the sign parameter
            // belongs to contingency, as the EPEC test shows.
            EXPECT_NE(c.XMLAssinado.find("chCTe=" + c.NumID() + "&tpAmb=2]]>"),
                      std::string::npos);
            EXPECT_EQ(c.XMLAssinado.find("sign="), std::string::npos);
            EXPECT_NO_THROW(c.Valida()) << c.ErroValidacaoCompleto;
            // Saved under its key in the CT-e folder.
            EXPECT_TRUE(std::filesystem::exists(c.CalculaNomeArquivoCompleto()));
        }
    }
}

// Signing must fail for a foreign issuer, an expired certificate and a wrong password, and must
// leave no half-signed XML behind.
TEST(CTeComponente, RecusasDeAssinatura) {
    struct Caso {
        const char* pfx;
        std::function<void(TCTe&)> ajusta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"empresa.pfx", [](TCTe& c) { c.emit.CNPJ = "84226100000120"; },
         "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {"vencido.pfx", {}, "Validade"},
        {"senha-errada", {}, ""},
    };
    for (const Caso& caso : casos) {
        Componente t;
        auto& cert = t.cte.Configuracoes().Certificados();
        // This entry is a marker and not a file name: the company's certificate stays in place and
        // just the password changes.
        if (std::string(caso.pfx) == "senha-errada") {
            cert.DefineSenha("outra");
        } else {
            cert.DefineArquivoPFX(crypto::teste::PastaCertificados() + caso.pfx);
        }
        // The SSL provider receives the pair as well, so signing works with this case's
        // certificate and password and not with those set when the component was built.
        t.cte.ProvedorSSL().DefineArquivoPFX(cert.ArquivoPFX());
        t.cte.ProvedorSSL().DefineSenha(cert.Senha());
        Conhecimento& c = t.Adiciona(11);
        // Cases without an adjustment hold an empty std::function, and calling one would throw
        // bad_function_call, which Erro would then take for the refusal under test.
        if (caso.ajusta)
            caso.ajusta(c.CTe);
        std::string erro = Erro([&] { c.Assina(); });
        EXPECT_NE(erro, "(nenhum erro)") << caso.pfx;
        EXPECT_NE(erro.find(caso.mensagem), std::string::npos) << erro;
        EXPECT_TRUE(c.XMLAssinado.empty());
    }
}

// Checks the 36 digits of contingency data against a value worked out by hand: 35 digits of data
// and one check digit.
TEST(CTeComponente, ContingenciaComDigitoCalculadoAMao) {
    auto cte = CTeExemplo();
    // With toma4 emptied and toma03 pointing at the recipient, the service taker is dest, so its
    // state and CNPJ are the ones that enter the data.
    cte->ide.toma4 = TToma4();
    cte->ide.toma03.toma = tmDestinatario;
    cte->dest.enderDest.cMun = 3550308;
    cte->dest.enderDest.UF = "SP";
    cte->dest.CNPJCPF = "84226100000120";
    // The total goes in as cents, padded to 14 digits: 1234.50 becomes 00000000123450. The two
    // flags after it say whether there is ICMS: 10 gives 1 for the first, and zero gives 2 for the
    // second. The closing 07 is the day of emission.
    cte->vPrest.vTPrest = Currency(1234.50);
    cte->imp.ICMS.ICMS00.vICMS = Currency(10);
    cte->imp.ICMS.ICMSOutraUF.vICMSOutraUF = Currency();
    cte->ide.dhEmi = CodificaDataHora(2019, 5, 7, 10, 0, 0);
    cte->ide.tpEmis = teContingencia;
    // 35 2 84226100000120 00000000123450 1 2 07: weighted sum 339, 339 mod 11 = 9, digit 2.
    std::string base = "35284226100000120000000001234501207";
    // Weights run 2 to 9 from the right and start over. The remainder 9 is taken from 11, which
    // leaves 2. The flag reports whether the input could be used at all, so callers have to read
    // it beside the digit.
    bool valido = false;
    EXPECT_EQ(TZxCTe::CalculaDigitoContingencia(base, valido), 2);
    EXPECT_TRUE(valido);
    EXPECT_EQ(TZxCTe::GeraDadosContingencia(*cte), base + "2");
    // A foreign taker has state code 99 and no CNPJ. The first 17 digits are then 99, the emission
    // type 2 and fourteen zeros. The city code still begins with 35, so the state has to come from
    // UF.
    cte->dest.enderDest.UF = "EX";
    EXPECT_EQ(TZxCTe::GeraDadosContingencia(*cte).substr(0, 17), "992" + std::string(14, '0'));
    // Three digits in place of 35 must clear the flag that the first call left true.
    TZxCTe::CalculaDigitoContingencia("123", valido);
    EXPECT_FALSE(valido);
}

// Takes the sign parameter out of the contingency address and verifies it with openssl alone, so
// the component's own crypto code has no say in the result.
TEST(CTeComponente, QRCodeEmEPECLevaAssinaturaConferidaPeloOpenssl) {
    Componente t;
    Conhecimento& c = t.Adiciona(5);
    c.GeraXML();
    std::string chave = c.NumID();
    ASSERT_EQ(chave.size(), 44u);
    // The address is asked for with the contingency emission type directly; the document itself
    // need not be signed, as GeraXML has already produced its 44-digit key.
    std::string url = t.cte.ObtemURLQRCode(35, taHomologacao, chave, teDPEC);
    size_t p = url.find("&sign=");
    ASSERT_NE(p, std::string::npos) << url;
    // The query string must begin exactly where the configured address ends, which shows that the
    // address came from the services table unchanged.
    EXPECT_EQ(url.find("?chCTe="), std::string("https://dfe-portal.svrs.rs.gov.br/cte/qrCode").size());
    QTemporaryDir dir;
    std::string d = dir.path().toStdString() + "/";
    // The signature covers the key alone, so the file holds those 44 bytes with no line end; one
    // extra byte would change the digest.
    std::ofstream(d + "dados", std::ios::binary) << chave;
    // Skips the six characters of "&sign=" and takes the rest, which works because sign is the
    // last parameter.
    std::ofstream(d + "sig.b64") << url.substr(p + 6) << "\n";
    std::string saida;
    ASSERT_EQ(crypto::teste::Executa("openssl", {"base64", "-d", "-A", "-in", d + "sig.b64",
                                                 "-out", d + "sig"},
                                     saida),
              0);
    // The public key is reached in two steps: the certificate is taken out of the PFX without its
    // private key, then the key is read from the certificate.
    ASSERT_EQ(crypto::teste::Executa("openssl",
                                     {"pkcs12", "-in",
                                      crypto::teste::PastaCertificados() + "empresa.pfx",
                                      "-nokeys", "-clcerts", "-passin",
                                      std::string("pass:") + crypto::teste::kSenha, "-out",
                                      d + "cert.pem"},
                                     saida),
              0)
        << saida;
    ASSERT_EQ(crypto::teste::Executa("openssl", {"x509", "-in", d + "cert.pem", "-pubkey",
                                                 "-noout", "-out", d + "pub.pem"},
                                     saida),
              0);
    EXPECT_EQ(crypto::teste::Executa("openssl", {"dgst", "-sha1", "-verify", d + "pub.pem",
                                                 "-signature", d + "sig", d + "dados"},
                                     saida),
              0)
        << saida;
}

// A handler that takes the message keeps the component from throwing, so the risk is that the work
// simply carries on. Each refusal here must still stop the send.
TEST(CTeComponente, RecusasParamMesmoComOLogTomandoAMensagem) {
    Componente t;
    std::vector<std::string> log;
    t.cte.OnGerarLog = [&](const std::string& l, bool& tratado) {
        log.push_back(l);
        tratado = true;
    };
    // One document more than a batch may hold, so the count is what stops it.
    for (int i = 0; i < 51; ++i)
        t.Adiciona(100 + i);
    EXPECT_FALSE(t.cte.EnviaLote("1"));
    EXPECT_EQ(log.back(), "ERRO: ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) "
                          "excedido. Quantidade atual: 51");
    t.cte.Conhecimentos.Clear();
    // In synchronous mode, chosen by the last argument, the limit falls to one document, so two
    // are already too many.
    t.Adiciona(1);
    t.Adiciona(2);
    EXPECT_FALSE(t.cte.EnviaLote("1", false, true));
    EXPECT_NE(log.back().find("(máximo de 1 CT-e) excedido. Quantidade atual: 2"),
              std::string::npos);
    // Nothing was signed: no refusal went on to the next step.
    EXPECT_TRUE(t.cte.Conhecimentos.ObtemItem(0).XMLAssinado.empty());
    t.cte.Conhecimentos.Clear();
    EXPECT_FALSE(t.cte.EnviaLote("1"));
    EXPECT_FALSE(t.cte.WebServices().InutilizaNumeracao("11222333000181", "curta", 2019, 57, 1,
                                                        1, 2));
    // An invalid CNPJ is raised as an exception even though the handler takes log messages. The
    // text shows the number without its punctuation: 11.222.333/0001-82 is reported as
    // 11222333000182.
    EXPECT_EQ(Erro([&] {
                  t.cte.WebServices().InutilizaNumeracao("11.222.333/0001-82", "justificativa longa",
                                                         2019, 57, 1, 1, 2);
              }),
              "CNPJ: 11222333000182, inválido.");

    // Over 500 KB: refused before anything leaves, even with the message taken.
    t.cte.Conhecimentos.Clear();
    // Three documents are far below the limit of 50, so the refusal has to come from the size of
    // the XML. The large argument asks for an oversized sample.
    for (int i = 0; i < 3; ++i) {
        Conhecimento& c = t.cte.Conhecimentos.Adiciona();
        auto exemplo = CTeExemplo(2500);
        exemplo->ide.nCT = 20 + i;
        exemplo->ide.tpAmb = taHomologacao;
        exemplo->signature = TSignature();
        c.CTe = std::move(*exemplo);
    }
    log.clear();
    EXPECT_FALSE(t.cte.EnviaLote("1"));
    bool recusado = false;
    // The refusal is looked for in the whole log, because its position among the lines is not part
    // of the rule.
    for (const std::string& l : log)
        recusado |= l.find("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") !=
                    std::string::npos;
    EXPECT_TRUE(recusado);
    // A line about communication would mean that the send had gone on after the refusal.
    for (const std::string& l : log)
        EXPECT_EQ(l.find("comunica"), std::string::npos) << l;
}

// A splitter that looked just for the next closing cteProc would swallow the bare CT-e in front of
// it and load one item. Two items are expected, and the first must hold no trace of the wrapper.
TEST(CTeComponente, CarregaTextoNaoJuntaUmCTeNuAoProcessoSeguinte) {
    Componente t;
    Conhecimento& a = t.Adiciona(1);
    a.GeraXML();
    // Starts at the root element, dropping whatever precedes it, so that the text can also be
    // placed inside a cteProc.
    std::string nu = a.XMLOriginal.substr(a.XMLOriginal.find("<CTe"));
    std::string proc = "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" +
                       nu + "<protCTe versao=\"3.00\"><infProt><chCTe>1</chCTe></infProt>"
                            "</protCTe></cteProc>";
    t.cte.Conhecimentos.Clear();
    ASSERT_TRUE(t.cte.Conhecimentos.CarregaTexto(nu + proc));
    ASSERT_EQ(t.cte.Conhecimentos.Count(), 2u);
    EXPECT_EQ(t.cte.Conhecimentos.ObtemItem(0).XMLOriginal.find("cteProc"), std::string::npos);
    EXPECT_NE(t.cte.Conhecimentos.ObtemItem(1).XMLOriginal.find("</cteProc>"), std::string::npos);
}

// Follows one simulator through service status, a batch, a duplicate, a synchronous send and the
// voiding of a number range. Later steps depend on what earlier ones left in the simulator, so
// their order is fixed.
TEST(CTeWebServices, StatusLoteDeTresSincronoEInutilizacaoNoSimulador) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    ASSERT_TRUE(t.cte.WebServices().StatusServico->Executa()) << sim.Erros();
    EXPECT_EQ(t.cte.WebServices().StatusServico->cStat, 107);

    for (int i = 0; i < 3; ++i)
        t.Adiciona(200 + i);
    ASSERT_TRUE(t.cte.EnviaLote("77")) << sim.Erros();
    for (size_t i = 0; i < 3; ++i) {
        Conhecimento& c = t.cte.Conhecimentos.ObtemItem(i);
        EXPECT_EQ(c.cStat(), 100) << c.Msg();
        std::string saida;
        // After authorisation XMLOriginal is no longer the bare CT-e but the document joined with
        // its protocol, so the schema of the processed form applies.
        EXPECT_TRUE(ValidoContra(c.XMLOriginal, "procCTe_v3.00.xsd", saida)) << saida;
        EXPECT_TRUE(std::filesystem::exists(c.CalculaNomeArquivoCompleto()));
    }

    // The same CT-e again: refused with the authority's text, nothing authorised.
    std::vector<std::string> log;
    // From here on failures return false instead of throwing. Setting the flag has that effect,
    // and the lines are kept for the checks on the log text.
    t.cte.OnGerarLog = [&](const std::string& l, bool& tratado) {
        log.push_back(l);
        tratado = true;
    };
    Conhecimento& dup = t.cte.Conhecimentos.ObtemItem(0);
    dup.CTe.procCTe = TProcCTe();
    t.cte.Conhecimentos.Clear();
    // Number 200 was authorised in the batch above, so sending it again is a duplicate for the
    // simulator although the local list is new.
    t.Adiciona(200);
    EXPECT_FALSE(t.cte.EnviaLote("78", false, true));
    EXPECT_EQ(t.cte.WebServices().Enviar->cStat, 204);
    EXPECT_NE(log.back().find("Rejeição: Duplicidade de CT-e"), std::string::npos);

    t.cte.Conhecimentos.Clear();
    t.Adiciona(300);
    ASSERT_TRUE(t.cte.EnviaLote("79", false, true)) << sim.Erros();
    EXPECT_EQ(t.cte.Conhecimentos.ObtemItem(0).cStat(), 100);
    // The synchronous log names the key the reply carries and the protocol's reception time.
    const std::string chave79 = t.cte.Conhecimentos.ObtemItem(0).NumID();
    EXPECT_NE(log.back().find("chCTe: " + chave79 + " "), std::string::npos) << log.back();
    // Two spaces after the label would mean that the time was left out between them, so their
    // absence shows it was filled.
    EXPECT_EQ(log.back().find("dhRecbto:  "), std::string::npos) << log.back();

    ASSERT_TRUE(t.cte.WebServices().InutilizaNumeracao(
        "11222333000181", "Numeracao pulada por falha", 2019, 57, 1, 400, 410))
        << log.back() << t.cte.WebServices().Inutilizacao->RespostaSoap << sim.Erros();
    std::string saida;
    EXPECT_TRUE(ValidoContra(t.cte.WebServices().Inutilizacao->XMLProcInut,
                             "procInutCTe_v3.00.xsd", saida))
        << saida;
}

// The second component shares the simulator but not the folder or the list. What it knows of the
// CT-e is the signed text, so the protocol can reach it through the query alone.
TEST(CTeWebServices, ConsultaAtualizaOCTeCarregado) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    t.Adiciona(500);
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();
    std::string chave = t.cte.Conhecimentos.ObtemItem(0).NumID();
    // Loaded again as a bare signed CT-e: the query gives it its protocol.
    Componente outro(&sim);
    ASSERT_TRUE(outro.cte.Conhecimentos.CarregaTexto(
        t.cte.Conhecimentos.ObtemItem(0).XMLAssinado));
    Conhecimento& c = outro.cte.Conhecimentos.ObtemItem(0);
    ASSERT_EQ(c.NumID(), chave);
    ASSERT_TRUE(outro.cte.ConsultaSituacao());
    EXPECT_EQ(outro.cte.WebServices().Consulta->cStat, 100);
    EXPECT_EQ(c.cStat(), 100);
    std::string saida;
    EXPECT_TRUE(ValidoContra(c.XMLOriginal, "procCTe_v3.00.xsd", saida)) << saida;
    // A key that is not valid is refused when it is set, before any request, and the message
    // quotes the text exactly as given.
    EXPECT_EQ(Erro([&] { outro.cte.WebServices().Consulta->DefineCTeChave("35 123"); }),
              "Chave \"35 123\" inválida.");
}

// Appends an event with the common fields and enough detail for its type to pass the schema. The
// Id is not set here; the tests find it filled after the send. The reference points into the event
// list, so finish with it before adding another event, which may move the items.
TInfEventoCTe& NovoEvento(TZxCTe& cte, TdfeTipoEvento tipo, const std::string& chave) {
    TEventoCTeItem& item = cte.EventoCTe().Evento.emplace_back();
    TInfEventoCTe& e = item.InfEvento;
    e.tpEvento = tipo;
    e.chCTe = chave;
    e.CNPJ = "11222333000181";
    e.dhEvento = CodificaDataHora(2019, 5, 8, 10, 0, 0);
    TDetEventoCTe& d = e.detEvento;
    switch (tipo) {
        case tevCCe: {
            TInfCorrecaoCTe& c = d.infCorrecao.emplace_back();
            c.grupoAlterado = "ide";
            c.campoAlterado = "natOp";
            c.valorAlterado = "PRESTACAO DE SERVICO";
            break;
        }
        case tevCancelamento:
            d.xJust = "Servico nao prestado ao cliente";
            break;
        // The advance notice is sent before the authority has the CT-e, so it carries a summary of
        // the document itself: values, taker, mode and route. Emission is set an hour before the
        // event, at 9:00 against 10:00.
        case tevEPEC:
            d.xJust = "Falha de comunicacao com a SEFAZ";
            d.vICMS = Currency(10);
            d.vTPrest = Currency(1234.5);
            d.vCarga = Currency(5000);
            d.toma = tmDestinatario;
            d.UF = "SP";
            d.CNPJCPF = "84226100000120";
            d.modal = mtRodoviario;
            d.UFIni = "SP";
            d.UFFim = "PR";
            d.dhEmi = CodificaDataHora(2019, 5, 8, 9, 0, 0);
            break;
        case tevPrestDesacordo:
            d.xObs = "Servico prestado em desacordo com o contratado";
            break;
        case tevGTV: {
            TInfGTVCTe& g = d.infGTV.emplace_back();
            g.nDoc = "00000000000000000123";
            g.id = "00000000000000000456";
            g.dEmi = CodificaData(2019, 5, 8);
            g.nDV = 7;
            g.qCarga = Currency(3);
            g.infEspecie.push_back({teCTeNumerario, Currency(1000)});
            g.rem = {"11222333000181", "", "SP", "BANCO REMETENTE"};
            g.dest = {"84226100000120", "", "PR", "BANCO DESTINATARIO"};
            break;
        }
        // Delivery proof and its cancellation end up here: they depend on protocols that just the
        // calling test knows, so that test fills in the detail.
        default:
            break;
    }
    return e;
}

// Sends events of several types and watches how each changes the CT-e and the answer of later
// queries.
TEST(CTeEventos, CadaEventoEmSuaRequisicaoEProcEventoValido) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    t.Adiciona(600);
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();
    std::string chave = t.cte.Conhecimentos.ObtemItem(0).NumID();

    // Correction letter, disagreement and GTV together: three requests, three protocols.
    NovoEvento(t.cte, tevCCe, chave);
    NovoEvento(t.cte, tevPrestDesacordo, chave);
    NovoEvento(t.cte, tevGTV, chave);
    ASSERT_TRUE(t.cte.EnviaEvento(1)) << t.cte.WebServices().EnvEvento->Msg << sim.Erros();
    // A set drops repeats, so a size of three at the end proves that the events received three
    // different protocols.
    std::set<std::string> protocolos;
    for (TEventoCTeItem& item : t.cte.EventoCTe().Evento) {
        EXPECT_EQ(item.RetInfEvento.cStat, 135) << item.RetInfEvento.xMotivo;
        protocolos.insert(item.RetInfEvento.nProt);
        std::string saida;
        EXPECT_TRUE(ValidoContra(item.RetInfEvento.XML, "procEventoCTe_v3.00.xsd", saida))
            << saida;
        std::ifstream f(item.RetInfEvento.NomeArquivo);
        EXPECT_TRUE(f.good()) << item.RetInfEvento.NomeArquivo;
        // The Id without its letters has 52 digits: 6 for the event type, 44 for the CT-e key and
        // 2 for the sequence.
        EXPECT_EQ(SoDigitos(item.InfEvento.Id).size(), 52u);
    }
    EXPECT_EQ(protocolos.size(), 3u);

    // The situation with its events: the loaded CT-e is rebuilt and -CTeDFe.xml written.
    ASSERT_TRUE(t.cte.ConsultaSituacao());
    // The reference is kept across the later query, which fills the same object again. That is why
    // q is read once for 100 and once more for 101.
    TCTeConsulta& q = *t.cte.WebServices().Consulta;
    EXPECT_EQ(q.cStat, 100);
    EXPECT_EQ(q.EventosRetornados.size(), 3u);
    EXPECT_NE(q.CTeDFe.find("<procEventoCTe"), std::string::npos);
    std::string pasta = t.cte.Conhecimentos.ObtemItem(0).CalculaPathArquivo();
    EXPECT_TRUE(std::filesystem::exists(pasta + chave + "-CTeDFe.xml")) << pasta;

    // Cancellation of a CT-e loaded without its protocol: queried first, then cancelled.
    t.cte.EventoCTe().Evento.clear();
    t.cte.Conhecimentos.ObtemItem(0).CTe.procCTe.nProt.clear();
    NovoEvento(t.cte, tevCancelamento, chave);
    ASSERT_TRUE(t.cte.EnviaEvento(2)) << t.cte.WebServices().EnvEvento->Msg << sim.Erros();
    TEventoCTeItem& canc = t.cte.EventoCTe().Evento[0];
    EXPECT_EQ(canc.RetInfEvento.cStat, 135);
    // The protocol was emptied above and is required in a cancellation, so finding it here shows
    // that the send fetched it on its own.
    EXPECT_FALSE(canc.InfEvento.detEvento.nProt.empty());
    std::string saida;
    EXPECT_TRUE(ValidoContra(canc.RetInfEvento.XML, "procEventoCTe_v3.00.xsd", saida)) << saida;
    // Queried again, the CT-e is cancelled and the cancellation's protocol is reported.
    ASSERT_TRUE(t.cte.ConsultaSituacao());
    EXPECT_EQ(q.cStat, 101);
    EXPECT_EQ(q.nProt, canc.RetInfEvento.nProt);
    EXPECT_EQ(t.cte.Conhecimentos.ObtemItem(0).cStat(), 101);

    // EPEC goes to the national service, for a CT-e the authority has not seen.
    t.cte.EventoCTe().Evento.clear();
    t.cte.Conhecimentos.Clear();
    // A second component is used just to obtain a valid key. The list of the sending one stays
    // empty, so the notice is sent with no matching CT-e loaded.
    Componente c2(&sim);
    Conhecimento& novo = c2.Adiciona(601);
    novo.GeraXML();
    NovoEvento(t.cte, tevEPEC, novo.NumID());
    ASSERT_TRUE(t.cte.EnviaEvento(3)) << t.cte.WebServices().EnvEvento->Msg << sim.Erros();
    // The event is accepted but cannot be tied to a document the authority does not hold, hence
    // 136 here and 135 for the events above.
    EXPECT_EQ(t.cte.EventoCTe().Evento[0].RetInfEvento.cStat, 136);
    // The address confirms the route: the other events use the state's service, this one the
    // national path in the table.
    EXPECT_EQ(t.cte.WebServices().EnvEvento->URL, sim.Url("/ws/an/CteRecepcaoEvento"));
    EXPECT_TRUE(ValidoContra(t.cte.EventoCTe().Evento[0].RetInfEvento.XML,
                             "procEventoCTe_v3.00.xsd", saida))
        << saida;
}

// The delivery proof names the documents delivered and who took them; its cancellation names
// the proof's own protocol. Both reach the authority valid against their packages.
TEST(CTeEventos, ComprovanteDeEntregaESeuCancelamento) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    t.Adiciona(700);
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();
    const std::string chave = t.cte.Conhecimentos.ObtemItem(0).NumID();
    const std::string protocolo = t.cte.Conhecimentos.ObtemItem(0).CTe.procCTe.nProt;
    // Both events below quote this authorisation protocol, so a missing or short one stops the
    // test before they are built.
    ASSERT_EQ(protocolo.size(), 15u);

    TInfEventoCTe& ce = NovoEvento(t.cte, tevComprovanteEntrega, chave);
    // NovoEvento leaves the detail of this type empty, so the whole proof is filled here: the
    // CT-e's protocol, place and time of delivery, the recipient, and the hash with its own time a
    // minute later.
    ce.detEvento.nProt = protocolo;
    ce.detEvento.UF = "SP";
    ce.detEvento.dhEntrega = CodificaDataHora(2019, 5, 8, 15, 30, 0);
    ce.detEvento.nDoc = "12345678900";
    ce.detEvento.xNome = "JOSE DA SILVA RECEBEDOR";
    ce.detEvento.latitude = -23.550520;
    ce.detEvento.longitude = -46.633308;
    ce.detEvento.hashEntrega = "2jmj7l5rSw0yVb/vlWAYkK/YBwk=";
    ce.detEvento.dhHashEntrega = CodificaDataHora(2019, 5, 8, 15, 31, 0);
    ce.detEvento.infEntrega = {"35190511222333000181550010000001231000001230"};
    ASSERT_TRUE(t.cte.EnviaEvento(4)) << t.cte.WebServices().EnvEvento->Msg << sim.Erros();
    TEventoCTeItem& item = t.cte.EventoCTe().Evento[0];
    EXPECT_EQ(item.RetInfEvento.cStat, 135) << item.RetInfEvento.xMotivo;
    std::string saida;
    EXPECT_TRUE(ValidoContra(item.RetInfEvento.XML, "procEventoCTe_v3.00.xsd", saida)) << saida;
    EXPECT_NE(item.RetInfEvento.XML.find("<evCECTe>"), std::string::npos);
    EXPECT_NE(item.RetInfEvento.XML.find("<chNFe>35190511222333000181550010000001231000001230</chNFe>"),
              std::string::npos);
    // Copied by value on purpose: clearing the event list below destroys the item it comes from.
    const std::string protocoloCE = item.RetInfEvento.nProt;
    ASSERT_FALSE(protocoloCE.empty());

    t.cte.EventoCTe().Evento.clear();
    TInfEventoCTe& canc = NovoEvento(t.cte, tevCancComprovanteEntrega, chave);
    // Two protocols travel together and must not be swapped: nProt is the one that authorised the
    // CT-e, nProtCE the one given to the delivery proof.
    canc.detEvento.nProt = protocolo;
    canc.detEvento.nProtCE = protocoloCE;
    ASSERT_TRUE(t.cte.EnviaEvento(5)) << t.cte.WebServices().EnvEvento->Msg << sim.Erros();
    TEventoCTeItem& cancelado = t.cte.EventoCTe().Evento[0];
    EXPECT_EQ(cancelado.RetInfEvento.cStat, 135) << cancelado.RetInfEvento.xMotivo;
    EXPECT_TRUE(ValidoContra(cancelado.RetInfEvento.XML, "procEventoCTe_v3.00.xsd", saida)) << saida;
    EXPECT_NE(cancelado.RetInfEvento.XML.find("<nProtCE>" + protocoloCE + "</nProtCE>"), std::string::npos);
}

// Fills the simulator with a CT-e and a correction letter, then fetches them through distribution
// and looks at the files on disk, not just at the list the component reports.
TEST(CTeWebServices, DistribuicaoGravaSoNomesDeDigitosECadastro) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    t.Adiciona(700);
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();
    std::string chave = t.cte.Conhecimentos.ObtemItem(0).NumID();
    NovoEvento(t.cte, tevCCe, chave);
    ASSERT_TRUE(t.cte.EnviaEvento(1)) << sim.Erros();
    // The event's file is named after the digits of its Id, so they are kept for comparison with
    // the download.
    std::string idEvento = SoDigitos(t.cte.EventoCTe().Evento[0].InfEvento.Id);

    t.cte.Configuracoes().Arquivos().DownloadDFe.PathDownload = t.pasta + "Down";
    t.cte.Configuracoes().Arquivos().DownloadDFe.SepararPorNome = true;
    TDistribuicaoDFe& d = *t.cte.WebServices().Distribuicao;
    d.cUFAutor = 35;
    d.CNPJCPF = "11222333000181";
    // Starting from zero asks for everything available to this CNPJ.
    d.ultNSU = "0";
    ASSERT_TRUE(d.Executa()) << d.Msg << sim.Erros();
    // Three documents come in the reply but two files are listed: a document is written only when
    // its name is made of digits.
    EXPECT_EQ(d.RetDistDFeInt->docZip.Count(), 3u);
    ASSERT_EQ(d.ArquivosBaixados,
              (std::vector<std::string>{chave + "-cte.xml", idEvento + "-procEventoCTe.xml"}));
    // Every file written stays inside the download folder, under names of digits.
    std::vector<std::string> gravados;
    // The walk is recursive because the download settings may place files in subfolders. Just the
    // names are compared.
    for (const auto& e : std::filesystem::recursive_directory_iterator(t.pasta + "Down"))
        if (e.is_regular_file())
            gravados.push_back(e.path().filename().string());
    // A directory walk has no fixed order, so the names are sorted. The event comes first because
    // its digits begin with the type, 11..., and the key begins with 35.
    std::sort(gravados.begin(), gravados.end());
    EXPECT_EQ(gravados, (std::vector<std::string>{idEvento + "-procEventoCTe.xml",
                                                  chave + "-cte.xml"}));
    // The document left out must not have appeared outside the download folder either.
    EXPECT_FALSE(std::filesystem::exists("/tmp/x0000000000000000000000000000000-cte.xml"));

    // By key: the consChCTe form the package leaves out.
    d.ultNSU.clear();
    // The last number was emptied first, so that the key decides the form of the query. The list
    // of files then holds one name, which shows that it starts afresh on each run.
    d.chCTe = chave;
    ASSERT_TRUE(d.Executa()) << d.Msg << sim.Erros();
    EXPECT_EQ(d.ArquivosBaixados, (std::vector<std::string>{chave + "-cte.xml"}));

    TCTeConsultaCadastro& c = *t.cte.WebServices().ConsultaCadastro;
    c.CNPJ = "11222333000181";
    ASSERT_TRUE(c.Executa()) << c.Msg << sim.Erros();
    EXPECT_EQ(c.cStat, 111);
    ASSERT_EQ(c.RetConsCad->infCad.Count(), 1u);
    EXPECT_EQ(c.RetConsCad->infCad.ObtemItem(0).xNome, "EMPRESA CADASTRADA LTDA");
}

// Three documents that would be stopped locally are brought to the authority in spite of that, to
// check that its code and text arrive unchanged and that nothing is marked as authorised.
TEST(CTeWebServices, RejeicoesComOTextoDaAutoridadeENadaAutorizado) {
    Simulador sim(ArgumentosCTe());
    struct Caso {
        const char* nome;
        int cStat;
        const char* motivo;
        std::function<void(Componente&, Conhecimento&)> prepara;
    };
    // Signs first and changes the text afterwards, so the alteration is not covered by the
    // signature. The check inside leaves just this lambda when the text is missing; it does not
    // end the test.
    auto adultera = [](Conhecimento& c, const std::string& de, const std::string& para) {
        c.Assina();
        size_t p = c.XMLAssinado.find(de);
        ASSERT_NE(p, std::string::npos);
        c.XMLAssinado.replace(p, de.size(), para);
    };
    // The letter put into CFOP breaks the schema, which the authority looks at before the
    // signature. The altered note is still valid text, so that document gets past the schema and
    // fails on the digest.
    const Caso casos[] = {
        {"schema", 215, "Rejeição: Falha no schema XML",
         [&](Componente&, Conhecimento& c) { adultera(c, "<CFOP>", "<CFOP>X"); }},
        {"assinatura", 297, "Rejeição: Assinatura difere do calculado",
         [&](Componente&, Conhecimento& c) { adultera(c, "<xObs>", "<xObs>ALTERADO "); }},
        {"certificado", 213,
         "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital",
         [](Componente& t, Conhecimento& c) {
             // Replaces the step that runs before signing with an empty one. Otherwise the
             // mismatch between issuer and certificate would be refused locally, as in
             // RecusasDeAssinatura, and never reach the authority.
             t.cte.DefineOnAntesDeAssinar([](std::string&, const std::string&, const std::string&,
                                             const std::string&, const std::string&,
                                             const std::string&) {});
             auto& cert = t.cte.Configuracoes().Certificados();
             cert.DefineArquivoPFX(crypto::teste::PastaCertificados() + "outra.pfx");
             t.cte.ProvedorSSL().DefineArquivoPFX(cert.ArquivoPFX());
             c.Assina();
         }},
    };
    // The simulator is shared by the cases, so each takes a new number: 800, 801, 802. A repeated
    // one could be refused as a duplicate instead.
    int n = 800;
    for (const Caso& caso : casos) {
        Componente t(&sim);
        std::vector<std::string> log;
        t.cte.OnGerarLog = [&](const std::string& l, bool& tratado) {
            log.push_back(l);
            tratado = true;
        };
        Conhecimento& c = t.Adiciona(n++);
        caso.prepara(t, c);
        // The sending service is run directly, with batch number and mode set by hand, so that the
        // prepared XML goes out as it stands.
        TCTeRecepcao& envio = *t.cte.WebServices().Enviar;
        envio.idLote = "5";
        envio.EnvioSincrono = true;
        EXPECT_FALSE(envio.Executa()) << caso.nome;
        EXPECT_EQ(envio.cStat, caso.cStat) << caso.nome << envio.Msg << sim.Erros();
        EXPECT_EQ(envio.Msg, caso.motivo) << caso.nome;
        // Zero means that no protocol was attached to the document.
        EXPECT_EQ(c.cStat(), 0) << caso.nome;
        EXPECT_EQ(c.XMLOriginal.find("protCTe"), std::string::npos) << caso.nome;
        // The outcome of the call is not checked because the status says it: 217 means the
        // authority has no such CT-e.
        t.cte.ConsultaSituacao();
        EXPECT_EQ(t.cte.WebServices().Consulta->cStat, 217) << caso.nome;
    }
}

// The hard case for a sender: the document was processed but the reply never arrived intact. The
// send has to end with an error and leave the CT-e unconfirmed, and the query by key has to
// recover the protocol.
TEST(CTeWebServices, FalhasDeTransporteTerminamComAMensagemEAConsultaResolve) {
    for (const char* modo : {"reset", "http503", "vazio", "truncado", "atraso"}) {
        // A fault mode is fixed when the simulator starts, so each one gets its own. A fresh
        // simulator also lets number 900 be used again without being a duplicate.
        Simulador sim({"--schemas-cte", Schemas("cte-3.00a"), "--falha",
                       std::string("CteRecepcaoSinc=") + modo, "--atraso", "3"});
        Componente t(&sim);
        // Only the delayed reply needs a short wait; the other faults come at once, and a
        // short wait on a loaded machine could end before the authority has the document.
        t.cte.Configuracoes().WebServices().DefineTimeOut(std::string(modo) == "atraso" ? 1000 : 8000);
        Conhecimento& c = t.Adiciona(900);
        // No log handler is set, so the failure arrives as an exception and Erro can catch it.
        std::string erro = Erro([&] { t.cte.EnviaLote("9", false, true); });
        EXPECT_NE(erro, "(nenhum erro)") << modo;
        EXPECT_FALSE(c.Confirmado()) << modo;
        // The authority did process it: the situation query brings the protocol home.
        t.cte.Configuracoes().WebServices().DefineTimeOut(8000);
        EXPECT_TRUE(t.cte.ConsultaSituacao());
        EXPECT_EQ(t.cte.WebServices().Consulta->cStat, 100) << modo << sim.Erros();
        EXPECT_EQ(c.cStat(), 100) << modo;
        std::string saida;
        EXPECT_TRUE(ValidoContra(c.XMLOriginal, "procCTe_v3.00.xsd", saida)) << modo << saida;
    }
}

TEST(CTeWebServices, CTeOSAutorizado) {
    Simulador sim(ArgumentosCTe());
    // The second argument selects the CT-e OS model, which changes the sample, the section of the
    // services table and the wrapper of the processed document.
    Componente t(&sim, true);
    Conhecimento& c = t.Adiciona(950);
    std::vector<std::string> log;
    t.cte.OnGerarLog = [&](const std::string& l, bool& tratado) {
        log.push_back(l);
        tratado = true;
    };
    // The CT-e OS service ignores the synchronous flag: one document, one reply.
    ASSERT_TRUE(t.cte.EnviaLote("3", false, true)) << t.cte.WebServices().Enviar->Msg << sim.Erros();
    EXPECT_EQ(c.cStat(), 100);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("chCTe: " + c.NumID() + " "), std::string::npos) << log.back();
    // As in the synchronous CT-e test, two spaces after the label would mean an empty reception
    // time.
    EXPECT_EQ(log.back().find("dhRecbto:  "), std::string::npos) << log.back();
    EXPECT_NE(c.XMLOriginal.find("<cteOSProc"), std::string::npos);
    std::string saida;
    EXPECT_TRUE(ValidoContra(c.XMLOriginal, "procCTeOS_v3.00.xsd", saida)) << saida;
}

// One document whose digest differs must not cost the others their protocols: the results are
// applied first and the difference is raised afterwards.
TEST(CTeWebServices, ResultadoDoLoteGuardaProtocolosEAplicaTodosAntesDeAcusarDivergencia) {
    // The simulator answers twice that the batch is still being processed before it gives the
    // result, which exercises the polling.
    Simulador sim({"--schemas-cte", Schemas("cte-3.00a"), "--processamentos", "2"});
    Componente t(&sim);
    t.Adiciona(1000);
    t.Adiciona(1001);
    // Signing and sending are separate calls here, which leaves a moment between them to change
    // the digest held in memory. The signed XML that is sent stays as it was.
    t.cte.Conhecimentos.Assina();
    // The first document's digest no longer matches what was signed and sent.
    t.cte.Conhecimentos.ObtemItem(0).CTe.signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    std::string erro = Erro([&] { t.cte.WebServices().Envia("11"); });
    EXPECT_NE(erro.find("não confere."), std::string::npos) << erro;
    // The protocol carries the digest of the document received, which differs from the one in
    // memory, so it is not applied to this item.
    EXPECT_EQ(t.cte.Conhecimentos.ObtemItem(0).cStat(), 0);
    // The one after it still got its protocol and its processed file.
    Conhecimento& segundo = t.cte.Conhecimentos.ObtemItem(1);
    EXPECT_EQ(segundo.cStat(), 100);
    EXPECT_NE(segundo.XMLOriginal.find("<cteProc"), std::string::npos);
    // The poll asked three times (105, 105, 104).
    EXPECT_EQ(t.cte.WebServices().Retorno->cStat, 100);

    // Asking again with a receipt the authority does not know leaves the authorisation alone.
    TCTeRetRecepcao& r = *t.cte.WebServices().Retorno;
    r.nRec = "999999999999999";
    EXPECT_FALSE(r.Executa());
    EXPECT_EQ(r.cStat, 106);
    EXPECT_EQ(segundo.cStat(), 100);
    EXPECT_FALSE(segundo.CTe.procCTe.nProt.empty());
}

// The generic service sends XML written by the caller and hands back the body of the reply without
// judging it.
TEST(CTeWebServices, EnvioGenericoDevolveOCorpoDaResposta) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    TCTeEnvioWebService& e = *t.cte.WebServices().EnvioGenerico;
    std::vector<TStatusCTe> estados;
    // Records status changes. The list has to stay empty, because a generic send does not move the
    // component through its states.
    t.cte.OnStatusChange = [&](TZxDFe&) { estados.push_back(t.cte.Status()); };
    e.XMLEnvio = "<consStatServCte xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
                 "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServCte>";
    e.URLEnvio = sim.Url("/ws/CteStatusServico");
    e.SoapActionEnvio = "http://www.portalfiscal.inf.br/cte/wsdl/CteStatusServico";
    // Success here means that a reply came, not that the authority accepted the request: the body
    // turns out to be a fault.
    ASSERT_TRUE(e.Executa()) << e.Msg;
    // The version was never set by the test; it is read from the versao attribute of the XML and
    // repeated in the envelope's header.
    EXPECT_EQ(e.versao, "3.00");
    EXPECT_NE(e.EnvelopeSoap.find("<versaoDados>3.00</versaoDados>"), std::string::npos);
    // The action names no operation: the authority's fault is the body handed back.
    EXPECT_NE(e.RespostaXML.find("action deve ser"), std::string::npos) << e.RespostaXML;
    EXPECT_TRUE(estados.empty());
}

// The refusals are local, so no simulator is started: an empty batch, one above the limit of 20,
// and an event whose CT-e is not loaded.
TEST(CTeEventos, RecusasDoLoteDeEventos) {
    Componente t;
    std::vector<std::string> log;
    t.cte.OnGerarLog = [&](const std::string& l, bool& tratado) {
        log.push_back(l);
        tratado = true;
    };
    EXPECT_FALSE(t.cte.EnviaEvento(1));
    EXPECT_EQ(log.back(), "ERRO: ERRO: Nenhum Evento adicionado ao Lote");
    for (int i = 0; i < 21; ++i)
        NovoEvento(t.cte, tevCCe, "");
    EXPECT_FALSE(t.cte.EnviaEvento(1));
    EXPECT_NE(log.back().find("(máximo de 20) excedido. Quantidade atual: 21"), std::string::npos);
    t.cte.EventoCTe().Evento.clear();
    t.Adiciona(1).GeraXML();
    // The key is well formed but belongs to none of the loaded documents. Its dots are removed
    // before the search, as the digits in the message show.
    NovoEvento(t.cte, tevCCe, "35.1905.11222333000181.57.001.000000999.1.12345678.0");
    EXPECT_FALSE(t.cte.EnviaEvento(1));
    EXPECT_EQ(log.back(), "ERRO: Não existe CTe com a chave [35190511222333000181570010000009991123456780] carregado");
}

// A batch of two CT-e where the authority refuses one: the other authorised, true, and the
// message lists the refused one by number, status and reason; a batch with no CT-e confirmed
// answers false with the same list.
TEST(CTeLoteConfirmacao, ARefusedCteOfTheBatchIsListedAndTheOtherAuthorised) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    // Authorised alone first, so that 1200 is already known to the simulator when the batch
    // repeats it.
    t.Adiciona(1200);
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();

    // The same CT-e again beside a new one, as a batch.
    t.cte.Conhecimentos.Clear();
    // The new one goes in first, so position 0 is the accepted document and position 1 the refused
    // one in the checks below.
    t.Adiciona(1201);
    t.Adiciona(1200);
    ASSERT_TRUE(t.cte.EnviaLote("2")) << t.cte.WebServices().Retorno->Msg << sim.Erros();
    Conhecimento& novo = t.cte.Conhecimentos.ObtemItem(0);
    Conhecimento& repetido = t.cte.Conhecimentos.ObtemItem(1);
    EXPECT_EQ(novo.cStat(), 100);
    EXPECT_NE(novo.XMLOriginal.find("<cteProc"), std::string::npos);
    EXPECT_NE(repetido.cStat(), 100);
    EXPECT_EQ(repetido.XMLOriginal.find("<cteProc"), std::string::npos);
    const std::string& msg = t.cte.WebServices().Retorno->Msg;
    // An entry has the form number->status-reason and ends with a line break. Status and reason
    // are read from the item, which shows that the refusal was also stored there.
    EXPECT_EQ(msg, "Conhecimento(s) não confirmados:\r\n1200->" +
                       std::to_string(repetido.cStat()) + "-" + repetido.CTe.procCTe.xMotivo +
                       "\r\n")
        << msg;

    // Only the repeated one: nothing confirmed, false, the same list.
    t.cte.Conhecimentos.Clear();
    t.Adiciona(1200);
    TCTeRetRecepcao& r = *t.cte.WebServices().Retorno;
    std::string erro;
    // With no log handler the failure is raised, and the list is looked for in the exception's
    // text. A plain false without an exception would leave erro empty and fail the check after it.
    try {
        EXPECT_FALSE(t.cte.EnviaLote("3"));
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_NE(erro.find("Conhecimento(s) não confirmados:\r\n1200->"), std::string::npos)
        << erro << r.Msg;
}

}  // namespace zx::fiscal::cte::componente_teste

namespace zx::fiscal::cte::componente_teste {

// A company of Mato Grosso (51): its events go in a "soap:" envelope and its taxpayer queries
// inside a second nfeDadosMsg, which the simulator takes only for that state.
TEST(CTeWebServices, MatoGrossoEnvelopeDeEventoEConsultaDeCadastro) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    std::string ini;
    {
        // Read inside its own block so that the stream is closed before the same file is written
        // again.
        std::ifstream f(t.pasta + "ZxCTeServicos.ini");
        ini.assign(std::istreambuf_iterator<char>(f), {});
    }
    std::string mt = ini;
    // Makes a second set of state sections, turning [CTe_SP_H] into [CTe_MT_H]. The replacement
    // does not contain the text searched for, so the loop ends once the last section is changed.
    for (size_t p; (p = mt.find("_SP_H]")) != std::string::npos;)
        mt.replace(p, 6, "_MT_H]");
    std::ofstream(t.pasta + "ZxCTeServicos.ini") << ini << mt;
    t.Adiciona(800);
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();
    std::string chave = t.cte.Conhecimentos.ObtemItem(0).NumID();
    // The state changes after the CT-e was authorised through São Paulo's section, so the event
    // and the queries below are what go out under Mato Grosso.
    t.cte.Configuracoes().WebServices().DefineUF("MT");

    NovoEvento(t.cte, tevCCe, chave);
    ASSERT_TRUE(t.cte.EnviaEvento(1)) << t.cte.WebServices().EnvEvento->Msg << sim.Erros();
    EXPECT_EQ(t.cte.EventoCTe().Evento[0].RetInfEvento.cStat, 135);
    const std::string& env = t.cte.WebServices().EnvEvento->EnvelopeSoap;
    EXPECT_NE(env.find("<soap:Envelope"), std::string::npos) << env;
    EXPECT_NE(env.find("<cUF>51</cUF>"), std::string::npos) << env;

    TCTeConsultaCadastro& c = *t.cte.WebServices().ConsultaCadastro;
    c.CNPJ = "11222333000181";
    // The lower-case form must behave like the upper-case one. São Paulo is the contrast: the
    // component stays configured for Mato Grosso, so it is the state being queried that decides on
    // the inner element.
    for (const char* uf : {"MT", "mt", "SP"}) {
        SCOPED_TRACE(uf);
        c.UF = uf;
        ASSERT_TRUE(c.Executa()) << c.Msg << sim.Erros();
        EXPECT_EQ(c.cStat, 111);
        bool interno = c.EnvelopeSoap.find("<nfeDadosMsg><ConsCad") != std::string::npos;
        EXPECT_EQ(interno, std::string(uf) != "SP") << c.EnvelopeSoap;
    }
}

// An authority that takes a synchronous CT-e as a batch answers 103 with a receipt: the result
// is then fetched by it, as for a batch.
TEST(CTeWebServices, EnvioSincronoRecebidoComoLoteBuscaOResultado) {
    std::vector<std::string> args = ArgumentosCTe();
    args.push_back("--cte-sinc-lote");
    Simulador sim(args);
    Componente t(&sim);
    t.Adiciona(810);
    ASSERT_TRUE(t.cte.EnviaLote("3", false, true)) << t.cte.WebServices().Enviar->Msg << sim.Erros();
    // The sending service keeps the batch answer, 103, while the document below ends at 100. The
    // two statuses come from different replies, joined by the receipt handed to Retorno.
    EXPECT_EQ(t.cte.WebServices().Enviar->cStat, 103);
    EXPECT_FALSE(t.cte.WebServices().Retorno->nRec.empty());
    Conhecimento& c = t.cte.Conhecimentos.ObtemItem(0);
    EXPECT_EQ(c.cStat(), 100) << c.Msg();
    std::string saida;
    EXPECT_TRUE(ValidoContra(c.XMLOriginal, "procCTe_v3.00.xsd", saida)) << saida;
}

// A carrier's 4.00 CT-e read here is written and sent as 3.00: it is judged by the 3.00 schemas
// and goes to the 3.00 addresses, though the services table or the schemas folder also hold
// 4.00 ones, and the processed document is a 3.00 one.
TEST(CTeWebServices, UmCTeLidoDaVersao400VaiComoO300QueOEscritorEnvia) {
    // Varies one thing at a time: the mode of sending, the extra addresses and the extra schemas.
    // A wrong choice of 4.00 would show as a failed connection in the first two cases and as a
    // refused validation in the third.
    const struct {
        const char* nome;
        bool sincrono;
        bool enderecos400;  // the services table also names 4.00 addresses
        bool pacote400;     // the schemas folder also holds the 4.00 package
    } casos[] = {
        {"síncrono, endereços 4.00 na tabela", true, true, false},
        {"lote, endereços 4.00 na tabela", false, true, false},
        {"síncrono, pacote 4.00 junto ao 3.00", true, false, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Simulador sim(ArgumentosCTe());
        Componente t(&sim);
        if (caso.enderecos400) {
            const std::string arquivo = t.pasta + "ZxCTeServicos.ini";
            std::string ini;
            {
                std::ifstream in(arquivo);
                ini.assign(std::istreambuf_iterator<char>(in), {});
            }
            // Nothing answers at the 4.00 addresses.
            const std::string secao = "[CTe_SP_H]\n";
            // Inserted directly after the section's header line, so that the new keys belong to
            // this section beside the 3.00 ones, which stay in the table.
            ini.insert(ini.find(secao) + secao.size(),
                       "CTeRecepcao_4.00=https://127.0.0.1:9/ws4/CteRecepcao\n"
                       "CTeRecepcaoSinc_4.00=https://127.0.0.1:9/ws4/CteRecepcaoSinc\n"
                       "CTeRetRecepcao_4.00=https://127.0.0.1:9/ws4/CteRetRecepcao\n");
            std::ofstream(arquivo, std::ios::trunc) << ini;
        }
        if (caso.pacote400) {
            const std::filesystem::path pasta = t.pasta + "Schemas";
            std::filesystem::create_directory(pasta);
            // Both packages go into one folder. File names they share are overwritten by the later
            // copy, without which copy_file would fail on the second package. The two checks that
            // follow make sure both versions are really there.
            for (const char* pacote : {"cte-3.00a", "cte-4.00"})
                for (const auto& e : std::filesystem::directory_iterator(Schemas(pacote)))
                    std::filesystem::copy_file(e.path(), pasta / e.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
            ASSERT_TRUE(std::filesystem::exists(pasta / "cte_v4.00.xsd"));
            ASSERT_TRUE(std::filesystem::exists(pasta / "cte_v3.00.xsd"));
            t.cte.Configuracoes().Arquivos().DefinePathSchemas(pasta.string() + "/");
        }

        std::string xml = CTe40Exemplo(TipoCTe40::Rodoviario).xml;
        const std::string producao = "<tpAmb>1</tpAmb>";
        // The sample is marked as production, while the component and its service sections are set
        // for homologation, so the environment is changed before loading.
        xml.replace(xml.find(producao), producao.size(), "<tpAmb>2</tpAmb>");
        ASSERT_TRUE(t.cte.Conhecimentos.CarregaTexto(xml));
        Conhecimento& c = t.cte.Conhecimentos.ObtemItem(0);
        // Confirms that loading keeps the version as read; the change to 3.00 happens when the
        // document is written and sent.
        ASSERT_EQ(c.CTe.infCTe.versao, 4.0);

        bool enviado = false;
        // The result is kept outside the lambda because Erro returns just the text. A failed case
        // thus reports the exception, the service's message and the simulator's errors together.
        const std::string erro =
            Erro([&] { enviado = t.cte.EnviaLote("40", false, caso.sincrono); });
        EXPECT_TRUE(enviado) << erro << t.cte.WebServices().Enviar->Msg << sim.Erros();
        // Goes on to the next case, since the checks below make sense just for an authorised
        // document.
        if (!enviado)
            continue;
        EXPECT_EQ(c.cStat(), 100) << c.Msg();
        EXPECT_NE(c.XMLOriginal.find("<cteProc versao=\"3.00\""), std::string::npos);
        std::string saida;
        EXPECT_TRUE(ValidoContra(c.XMLOriginal, "procCTe_v3.00.xsd", saida)) << saida;
    }
}

}  // namespace zx::fiscal::cte::componente_teste
