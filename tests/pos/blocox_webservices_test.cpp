// The Bloco X web services against the state's simulator on loopback: what went out is judged by
// the simulator (it refuses a wrong path, action, namespace or header, opens the ZIP, verifies
// the signatures with xmlsec1) and read back from its journal; what came back is read through
// the operations' results and reply records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/xml/dfe_excecao.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/https_client.h"
#include "platform/net/simulador_teste.h"
#include "pos/blocox/blocox_componente.h"
#include "pos/blocox/blocox_webservices.h"
#include "support/processos_teste.h"

namespace zx::pos::blocox {
namespace blocox_webservices_teste {

// Nine digits, and the test that alters a signed message replaces exactly 9 characters at the
// place where it finds this text. A value of another length would leave digits behind or eat into
// the markup.
constexpr const char* kIeBlx = "251234567";

// The root of the source tree, from which the simulator's scripts are started. Without
// ZX_SOURCE_DIR it's the current directory, so the tests then have to be run from the root.
std::string fonteBlx() {
    const char* fonte = std::getenv("ZX_SOURCE_DIR");
    return fonte ? fonte : ".";
}

// The state's Bloco X services, started for one test and stopped with it.
class SimuladorBlocoX {
public:
    // Alone, or beside the NF-e services of the authority simulator (its --blocox-porta).
    explicit SimuladorBlocoX(const std::vector<std::string>& extras = {},
                             bool comSimuladorNFe = false) {
        // The journal lies in the simulator's own temporary folder, so one test never reads the
        // requests of another.
        diario_ = pasta_.filePath(QStringLiteral("diario.jsonl"));
        const std::string ferramentas = fonteBlx() + "/tools/authority_simulator/";
        const QString ca = QString::fromStdString(crypto::teste::PastaCertificados() + "ca.pem");
        QStringList args;
        if (comSimuladorNFe) {
            // The server's certificate and key are taken from the folder that holds the CA file of
            // the shared simulator, so the three have to stay together there.
            const std::string servidor =
                QFileInfo(QString::fromStdString(net::teste::Simulador::ArquivoCA()))
                    .absolutePath()
                    .toStdString();
            const char* schemas = std::getenv("ZX_SCHEMAS_DIR");
            // Both ports are given as 0, which leaves the choice to the system, so tests can run
            // side by side without fighting over a number. The port really used is read from the
            // output below.
            args << QString::fromStdString(ferramentas + "simulador_sefaz.py")
                 << QStringLiteral("--porta") << QStringLiteral("0")
                 << QStringLiteral("--certificado")
                 << QString::fromStdString(servidor + "/servidor.pem") << QStringLiteral("--chave")
                 << QString::fromStdString(servidor + "/servidor.key")
                 << QStringLiteral("--ca-clientes") << ca << QStringLiteral("--schemas")
                 << QString::fromStdString(std::string(schemas ? schemas : "") + "/nfe-PL_009_V4")
                 << QStringLiteral("--blocox-porta") << QStringLiteral("0")
                 << QStringLiteral("--blocox-ca-assinatura") << ca
                 << QStringLiteral("--blocox-diario") << diario_;
        } else {
            // The stand-alone simulator is given neither a server certificate nor a key: it's
            // spoken to over plain HTTP, as the component's calls in these tests are.
            args << QString::fromStdString(ferramentas + "simulador_blocox.py")
                 << QStringLiteral("--porta") << QStringLiteral("0")
                 << QStringLiteral("--ca-assinatura") << ca << QStringLiteral("--diario")
                 << diario_;
        }
        // The extras come after the fixed arguments. They switch the simulator to special
        // behaviour, such as a reply without its root or with a namespace prefix.
        for (const std::string& e : extras)
            args << QString::fromStdString(e);
        processo_.start(QStringLiteral("python3"), args);
        // A constructor that throws doesn't get its destructor run, so encerra isn't called on
        // this path; the members already built are still destroyed, the process among them.
        if (!test::aguardaInicio(processo_))
            throw std::runtime_error("simulador Bloco X não iniciou");
        // The Bloco X port is the last line it prints at start.
        const std::string prefixo = comSimuladorNFe ? "PORTA_BLOCOX " : "PORTA ";
        std::string linha;
        // Reads on until a line starts with the prefix; rfind with position 0 looks at the start
        // alone. The empty first value doesn't match, so at least one line is read. The space at
        // the end of the prefix matters: PORTA followed by a space doesn't match a line that
        // starts with PORTA_BLOCOX.
        while (linha.rfind(prefixo, 0) != 0) {
            // When no further line comes, the simulator's error output goes into the exception, as
            // it's the one place that tells why the script stopped.
            if (!test::aguardaLinha(processo_))
                throw std::runtime_error("simulador Bloco X não informou a porta: " +
                                         processo_.readAllStandardError().toStdString());
            linha = processo_.readLine().trimmed().toStdString();
        }
        // What follows the prefix is the number: from PORTA_BLOCOX 40001 the first 13 characters
        // are dropped and 40001 is left.
        porta_ = std::stoi(linha.substr(prefixo.size()));
    }
    ~SimuladorBlocoX() { test::encerra(processo_); }

    int porta() const { return porta_; }

    // What the simulator understood of each request, in order.
    std::vector<QJsonObject> diario() const {
        // The file is read from the start at each call, so the answer takes in the requests made
        // since the last one. If it can't be opened the list is empty, which the tests take as no
        // request having arrived.
        std::vector<QJsonObject> r;
        QFile f(diario_);
        if (!f.open(QIODevice::ReadOnly))
            return r;
        // Splitting at line ends leaves an empty piece after the last one; it's skipped, or it
        // would count as a request with no fields.
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (!linha.trimmed().isEmpty())
                r.push_back(QJsonDocument::fromJson(linha).object());
        return r;
    }
    QJsonObject ultimo() const {
        auto d = diario();
        // An empty object instead of a failure when nothing was logged: texto then gives empty
        // strings, and the caller's comparison shows what is wrong.
        return d.empty() ? QJsonObject() : d.back();
    }

private:
    // Declared before the process, and so destroyed after it: the folder with the journal goes
    // away once the process that writes to it is gone.
    QTemporaryDir pasta_;
    QString diario_;
    QProcess processo_;
    int porta_ = 0;
};

// Gives an empty string for a field that is absent and also for one that isn't a string. A check
// for an empty falha so passes when the simulator logged none, but a Boolean such as
// assinatura_valida has to be read with value and toBool.
std::string texto(const QJsonObject& o, const char* campo) {
    return o.value(QLatin1String(campo)).toString().toStdString();
}

// The data module's component as a caller sets it up: the company's certificate, the state's
// hosts pointed at the simulator (the test host by another name of the same address).
struct ComponenteBlx {
    explicit ComponenteBlx(int porta) {
        // Comes before the component is made, and the tests reach the services through that
        // component's WebServices.
        instala_webservices_blocox();
        bx = std::make_unique<TZxBlocoX>();
        fiscal::TConfiguracoes& c = bx->Configuracoes();
        c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.Certificados().DefineSenha(crypto::teste::kSenha);
        c.Arquivos().DefinePathSalvar(pasta.path().toStdString() + "/Docs");
        // Both switches are off so that ordinary tests write no request files; the test on saving
        // turns them on one by one. The path still points into the temporary folder.
        c.Geral().Salvar = false;
        c.WebServices().Salvar = false;
        c.WebServices().Ambiente = fiscal::taProducao;
        c.WebServices().DefineTimeOut(60000);
        bx->Configuracoes().VersaoER = erv0205;
        bx->Estabelecimento.Ie = kIeBlx;
        bx->Estabelecimento.Cnpj = "11222333000181";
        bx->PafECF.NumeroCredenciamento = "0123456789";
        bx->ECF.NumeroFabricacao = "BE091010100011223344";
        TServidoresBlocoX& s = bx->WebServices().Servidores;
        // The two hosts are different names for the same listener. The simulator logs the host it
        // was called by, so a test can tell which environment was used without a second server.
        s.HostProducao = "127.0.0.1:" + std::to_string(porta);
        s.HostHomologacao = "localhost:" + std::to_string(porta);
    }

    // A signed Z reduction of the day (a different day gives a different document).
    std::string reducaoZ(int dia = 10) {
        // The component's own reduction is filled again at each call, so only the text returned
        // outlasts the next call. The day also sets the counters: 21 gives CRZ 21, written 0021 in
        // the XML, and COO 121. It has to be a day that exists in December.
        TZxBlocoX_ReducaoZ& z = bx->ReducaoZ;
        z.DataReferencia = fiscal::CodificaData(2026, 12, dia);
        z.DataHoraEmissao = fiscal::CodificaDataHora(2026, 12, dia, 23, 50, 0);
        z.CRZ = dia;
        z.COO = 100 + dia;
        z.CRO = 1;
        z.VendaBrutaDiaria = 1234.5;
        z.GT = 98765.43;
        // The totals are added, not set, so without this a second document would carry the total
        // of the first one as well.
        z.Totalizadores.Clear();
        TZxBlocoX_Totalizador& t = z.Totalizadores.Add();
        t.Nome = "T18,00";
        t.Valor = 1234.5;
        TZxBlocoX_Produto& p = t.Produtos.Add();
        // The ampersand is there on purpose: it's escaped once in the document and once more when
        // the document travels as text, and the Validar test looks for that double form.
        p.Descricao = "Cafe & Leite";
        p.Codigo.CodigoProprio = "77";
        p.Quantidade = 3;
        p.Unidade = "UN";
        p.ValorTotalLiquido = 1234.5;
        // With true the document is signed as well, and XMLAssinado is what the services are
        // given.
        z.GerarXML(true);
        return z.XMLAssinado;
    }

    // Declared before the component and so removed after it: the folder is still there while the
    // component is being destroyed.
    QTemporaryDir pasta;
    std::unique_ptr<TZxBlocoX> bx;
};

// Turns the outcome of a call into text that can be compared: the exception's message, or the
// fixed words in brackets when nothing was thrown. Two tests compare with those words, so they
// have to change together. Something thrown that isn't a std::exception passes through.
std::string mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// A ZIP made outside the system (Python's zipfile), as Base64 text.
std::string zipExterno(const std::string& nome, const std::string& conteudo) {
    // The entry's name goes as an argument and the content through standard input, so the document
    // needs no quoting. If the script fails, the answer is whatever it printed, normally nothing,
    // which is why the caller checks for an empty string.
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import base64,io,sys,zipfile\n"
                            "b=io.BytesIO()\n"
                            "with zipfile.ZipFile(b,'w',zipfile.ZIP_DEFLATED) as z:\n"
                            "    z.writestr(sys.argv[1], sys.stdin.buffer.read())\n"
                            "sys.stdout.write(base64.b64encode(b.getvalue()).decode())\n"),
             QString::fromStdString(nome)});
    test::aguardaInicio(p);
    p.write(QByteArray::fromStdString(conteudo));
    // The script reads its input to the end, so it would wait for ever if the channel were left
    // open. Closing it has to come after the write and before the wait.
    p.closeWriteChannel();
    test::aguardaFim(p);
    return p.readAllStandardOutput().toStdString();
}

class BlocoXWebServices : public ::testing::Test {
protected:
    // The order of these two members matters: the component is built with the port, so the
    // simulator must already be running. It's also destroyed last, after the component that talks
    // to it.
    SimuladorBlocoX sim;
    ComponenteBlx c{sim.porta()};
    TZxBlocoX_WebServices& ws() { return c.bx->WebServices(); }

    // Sends a Z reduction and answers its receipt.
    std::string enviaReducaoZ(int dia = 10) {
        // A zip given by the caller goes out in place of XML, so one left over from an earlier
        // step would send the wrong document under this receipt.
        ws().Enviar.XMLZipado.clear();
        ws().Enviar.XML = c.reducaoZ(dia);
        EXPECT_TRUE(ws().Enviar.Executa());
        EXPECT_FALSE(ws().Enviar.Recibo.empty());
        return ws().Enviar.Recibo;
    }

    // Signs the request as it stands now and gives back its text. The fields have to be filled
    // before this call; a later change to them doesn't reach a text already handed to an
    // operation.
    std::string assinada(TZxBlocoX_Requisicao& r) {
        r.GerarXML(true);
        return r.XMLAssinado;
    }
};

// Every operation goes to its service path, with "?op=" but for Enviar, in its namespace with
// the action the simulator expects (it refuses anything else with a SOAP fault).
TEST_F(BlocoXWebServices, CadaOperacaoVaiAoSeuServicoComSuaAcao) {
    // Comes first, as the requests below need a receipt that the state knows. It also leaves a
    // signed document in Enviar.XML, which the Enviar and Validar cases send again.
    const std::string recibo = enviaReducaoZ();
    c.bx->ConsultarProcessamentoArquivo.Recibo = recibo;
    c.bx->ConsultarHistoricoArquivo.Recibo = recibo;
    c.bx->ListarArquivos.IE = kIeBlx;
    c.bx->DownloadArquivo.Recibo = recibo;
    c.bx->ReprocessarArquivo.Recibo = recibo;
    c.bx->ReprocessarArquivo.Motivo = "Reenvio pedido";
    c.bx->CancelarArquivo.Recibo = recibo;
    c.bx->CancelarArquivo.Motivo = "Emitido em duplicidade";
    c.bx->ConsultarPendenciasContribuinte.IE = kIeBlx;
    c.bx->ConsultarPendenciasDesenvolvedorPafEcf.CNPJ = "99888777000166";

    // The BlocoX service takes its namespace from the state's production host, here the
    // simulator's address, while the reception service has a fixed default one. The table pairs
    // them: the three reception cases use padrao and the others estado.
    const std::string estado = "http://127.0.0.1:" + std::to_string(sim.porta()) + "/wsDfeSiv/";
    const std::string padrao = "http://tempuri.org/";
    const std::string recepcao = "/wsDfeSiv/Recepcao.asmx";
    const std::string blocox = "/wsDfeSiv/BlocoX.asmx";
    // One row for each operation: where the request must arrive, its query text, its namespace,
    // and the call itself. The messages are signed inside the lambdas, when the row is run and not
    // when the table is built.
    struct Caso {
        const char* operacao;
        std::string caminho, consulta, ns;
        std::function<bool()> chama;
    };
    TZxBlocoX_WebServices& w = ws();
    const std::vector<Caso> casos{
        {"Enviar", recepcao, "", padrao, [&] { return w.Enviar.Executa(); }},
        {"Consultar", recepcao, "op=Consultar", padrao,
         [&] {
             w.Consultar.Recibo = recibo;
             return w.Consultar.Executa();
         }},
        {"Validar", recepcao, "op=Validar", padrao,
         [&] {
             w.Validar.XML = w.Enviar.XML;
             return w.Validar.Executa();
         }},
        {"TransmitirArquivo", blocox, "op=TransmitirArquivo", estado,
         [&] {
             // Another day than the one sent at the start, so this is a different document from
             // the one Enviar has already delivered.
             w.TransmitirArquivo.XML = c.reducaoZ(11);
             return w.TransmitirArquivo.Executa();
         }},
        {"ConsultarProcessamentoArquivo", blocox, "op=ConsultarProcessamentoArquivo", estado,
         [&] {
             w.ConsultarProcessamentoArquivo.XML = assinada(c.bx->ConsultarProcessamentoArquivo);
             return w.ConsultarProcessamentoArquivo.Executa();
         }},
        {"ConsultarHistoricoArquivo", blocox, "op=ConsultarHistoricoArquivo", estado,
         [&] {
             w.ConsultarHistoricoArquivo.XML = assinada(c.bx->ConsultarHistoricoArquivo);
             return w.ConsultarHistoricoArquivo.Executa();
         }},
        {"ListarArquivos", blocox, "op=ListarArquivos", estado,
         [&] {
             w.ListarArquivos.XML = assinada(c.bx->ListarArquivos);
             return w.ListarArquivos.Executa();
         }},
        {"DownloadArquivo", blocox, "op=DownloadArquivo", estado,
         [&] {
             w.DownloadArquivo.XML = assinada(c.bx->DownloadArquivo);
             return w.DownloadArquivo.Executa();
         }},
        {"ReprocessarArquivo", blocox, "op=ReprocessarArquivo", estado,
         [&] {
             w.ReprocessarArquivo.XML = assinada(c.bx->ReprocessarArquivo);
             return w.ReprocessarArquivo.Executa();
         }},
        {"CancelarArquivo", blocox, "op=CancelarArquivo", estado,
         [&] {
             w.CancelarArquivo.XML = assinada(c.bx->CancelarArquivo);
             return w.CancelarArquivo.Executa();
         }},
        {"ConsultarPendenciasContribuinte", blocox, "op=ConsultarPendenciasContribuinte", estado,
         [&] {
             w.ConsultarPendenciasContribuinte.XML =
                 assinada(c.bx->ConsultarPendenciasContribuinte);
             return w.ConsultarPendenciasContribuinte.Executa();
         }},
        {"ConsultarPendenciasDesenvolvedorPafEcf", blocox,
         "op=ConsultarPendenciasDesenvolvedorPafEcf", estado,
         [&] {
             w.ConsultarPendenciasDesenvolvedorPafEcf.XML =
                 assinada(c.bx->ConsultarPendenciasDesenvolvedorPafEcf);
             return w.ConsultarPendenciasDesenvolvedorPafEcf.Executa();
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.operacao);
        EXPECT_TRUE(k.chama());
        // Read after the call, so the last journal entry is the request just made; taken before
        // it, this would be the row above.
        const QJsonObject r = sim.ultimo();
        // Executa alone doesn't prove the route: the journal's fault text must be empty too, and
        // the fields below show what the simulator understood.
        EXPECT_EQ(texto(r, "falha"), "");
        EXPECT_EQ(texto(r, "operacao"), k.operacao);
        EXPECT_EQ(texto(r, "caminho"), k.caminho);
        EXPECT_EQ(texto(r, "consulta"), k.consulta);
        EXPECT_EQ(texto(r, "namespace"), k.ns);
        // The SOAP action is the namespace with the operation's name put straight after it, so the
        // namespace has to end in a slash.
        EXPECT_EQ(texto(r, "acao"), k.ns + k.operacao);
        // A signed request message is accepted by the state: its signature holds.
        if (r.contains(QLatin1String("mensagem"))) {
            // Looked at just when the simulator logged a signed message, since the reception
            // operations carry a document or a receipt instead.
            EXPECT_TRUE(r.value(QLatin1String("assinatura_valida")).toBool());
        }
    }
}

// The test environment posts to the test host; the namespace stays the production one.
TEST_F(BlocoXWebServices, AmbienteEscolheOHostMasNaoONamespace) {
    struct Caso {
        fiscal::TdfeTipoAmbiente ambiente;
        std::string host;
    };
    const std::string porta = std::to_string(sim.porta());
    const std::vector<Caso> casos{{fiscal::taProducao, "127.0.0.1:" + porta},
                                  {fiscal::taHomologacao, "localhost:" + porta}};
    c.bx->ListarArquivos.IE = kIeBlx;
    // Signed once and sent to both hosts: the message itself doesn't depend on the environment,
    // just the address it goes to.
    const std::string listar = assinada(c.bx->ListarArquivos);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.host);
        c.bx->Configuracoes().WebServices().Ambiente = k.ambiente;
        ws().Consultar.Recibo = "1";
        EXPECT_TRUE(ws().Consultar.Executa());
        EXPECT_EQ(texto(sim.ultimo(), "host"), k.host);
        ws().ListarArquivos.XML = listar;
        EXPECT_TRUE(ws().ListarArquivos.Executa());
        EXPECT_EQ(texto(sim.ultimo(), "host"), k.host);
        // Expected for both rows, the second one too: the call goes to the test host while the
        // namespace still names the production host. A namespace built from the host in use would
        // be refused by the simulator.
        EXPECT_EQ(texto(sim.ultimo(), "namespace"), "http://127.0.0.1:" + porta + "/wsDfeSiv/");
    }
}

// Validar sends the document as escaped text and both switches, "false" unless set.
TEST_F(BlocoXWebServices, ValidarEscapaODocumentoEEnviaAsDuasChaves) {
    const std::string documento = c.reducaoZ();
    struct Caso {
        bool pafEcf, assinatura;
        const char* textoPafEcf;
        const char* textoAssinatura;
    };
    // After both switches off, each is turned on alone. Two values swapped on their way into the
    // request would show up in the last two rows, which a row with both on could not reveal.
    const std::vector<Caso> casos{{false, false, "false", "false"},
                                  {true, false, "true", "false"},
                                  {false, true, "false", "true"}};
    ws().Validar.XML = documento;
    // Run before the table touches the switches, so it shows their starting values; inside the
    // loop they are set explicitly.
    EXPECT_TRUE(ws().Validar.Executa());  // the switches as a new operation holds them
    EXPECT_EQ(texto(sim.ultimo(), "validar_pafecf"), "false");
    EXPECT_EQ(texto(sim.ultimo(), "validar_assinatura"), "false");
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.textoPafEcf) + k.textoAssinatura);
        ws().Validar.ValidarPafEcfEEcf = k.pafEcf;
        ws().Validar.ValidarAssinaturaDigital = k.assinatura;
        EXPECT_TRUE(ws().Validar.Executa());
        const QJsonObject r = sim.ultimo();
        EXPECT_EQ(texto(r, "validar_pafecf"), k.textoPafEcf);
        EXPECT_EQ(texto(r, "validar_assinatura"), k.textoAssinatura);
        // The simulator reads back the very document; the request carried it escaped.
        EXPECT_EQ(texto(r, "documento"), documento);
        // The product's ampersand is escaped once when the document is made and again when the
        // document is put into the request as text, so & ends as &amp;amp; on the wire. Found with
        // a single escape, the document would have gone in as markup.
        EXPECT_NE(texto(r, "corpo").find("Cafe &amp;amp; Leite"), std::string::npos);
        EXPECT_NE(texto(r, "corpo").find("&lt;ReducaoZ Versao=&quot;1.0&quot;&gt;"),
                  std::string::npos);
        EXPECT_NE(ws().Validar.RespostaXML.find("Nenhum erro encontrado"), std::string::npos)
            << ws().Validar.RespostaXML;
    }
}

// The request message goes in pXml as XML, or inside a CDATA section when asked; either way the
// state reads the same signed message.
TEST_F(BlocoXWebServices, CancelarArquivoComESemCDATA) {
    struct Caso {
        uint8_t cdata;
        const char* abertura;
        int dia;
    };
    // The days differ, so each row sends a document of its own and cancels a receipt that hasn't
    // been cancelled yet. With the same receipt the second cancelling would be answered as a
    // refusal.
    const std::vector<Caso> casos{{0, "<pXml><Manutencao", 12},
                                  {1, "<pXml><![CDATA[<Manutencao", 13}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(int(k.cdata));
        const std::string recibo = enviaReducaoZ(k.dia);
        c.bx->CancelarArquivo.Recibo = recibo;
        c.bx->CancelarArquivo.Motivo = "Emitido em duplicidade";
        ws().CancelarArquivo.UsarCDATA = k.cdata;
        ws().CancelarArquivo.XML = assinada(c.bx->CancelarArquivo);
        EXPECT_TRUE(ws().CancelarArquivo.Executa());
        const QJsonObject r = sim.ultimo();
        // The opening shows what stands straight after pXml: the message's root, or the CDATA mark
        // and then the root. The check on the signature below shows that the wrapping leaves the
        // signed text as it was.
        EXPECT_NE(texto(r, "corpo").find(k.abertura), std::string::npos) << texto(r, "corpo");
        EXPECT_EQ(r.value(QLatin1String("cdata")).toBool(), k.cdata == 1);
        EXPECT_TRUE(r.value(QLatin1String("assinatura_valida")).toBool());
        EXPECT_EQ(ws().CancelarArquivo.SituacaoOperCod, 1) << ws().CancelarArquivo.SituacaoOperStr;
        // The operation's own fields are filled from the reply, so the receipt and both situations
        // can be read without going to the reply record.
        EXPECT_EQ(ws().CancelarArquivo.Recibo, recibo);
        EXPECT_EQ(ws().CancelarArquivo.SituacaoProcCod, 3);
        EXPECT_EQ(ws().CancelarArquivo.SituacaoProcStr, "Cancelado");
    }
}

// Enviar and TransmitirArquivo zip the document themselves: one entry named after the
// operation, which the state opens to the very document.
TEST_F(BlocoXWebServices, EnvioZipaODocumentoNumaEntradaComONomeDaOperacao) {
    // Enviar and TransmitirArquivo run the same checks; envia sets the document and calls, and
    // zipado reads back the zip that the operation made. It's a function because the value exists
    // only after the call.
    struct Caso {
        const char* entrada;
        std::function<bool(const std::string&)> envia;
        std::function<std::string()> zipado;
    };
    TZxBlocoX_WebServices& w = ws();
    const std::vector<Caso> casos{
        {"Enviar.xml",
         [&](const std::string& xml) {
             w.Enviar.XML = xml;
             return w.Enviar.Executa();
         },
         [&] { return w.Enviar.XMLZipado; }},
        {"TransmitirArquivo.xml",
         [&](const std::string& xml) {
             w.TransmitirArquivo.XML = xml;
             return w.TransmitirArquivo.Executa();
         },
         [&] { return w.TransmitirArquivo.XMLZipado; }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada);
        const std::string primeiro = c.reducaoZ(14);
        EXPECT_TRUE(k.envia(primeiro));
        QJsonObject r = sim.ultimo();
        EXPECT_EQ(r.value(QLatin1String("entradas_zip")).toArray().size(), 1);
        EXPECT_EQ(r.value(QLatin1String("entradas_zip")).toArray().at(0).toString().toStdString(),
                  k.entrada);
        EXPECT_EQ(texto(r, "documento"), primeiro);
        EXPECT_TRUE(r.value(QLatin1String("assinatura_valida")).toBool());
        // XMLZipado holds after the call what went over the wire, so the caller can keep the very
        // bytes that were sent.
        EXPECT_EQ(texto(r, "zipado"), k.zipado());
        // Another document later is zipped again, not the first one sent once more.
        const std::string segundo = c.reducaoZ(15);
        EXPECT_TRUE(k.envia(segundo));
        EXPECT_EQ(texto(sim.ultimo(), "documento"), segundo);
    }
    // The values are those of the last Enviar in the loop; TransmitirArquivo ran after it and left
    // them alone, as each operation keeps its own reply.
    EXPECT_EQ(w.Enviar.SituacaoProcCod, 0);
    EXPECT_EQ(w.Enviar.SituacaoProcStr, "Aguardando processamento");
    EXPECT_EQ(w.Enviar.Tipo, "ReducaoZ");
    EXPECT_EQ(w.Enviar.Versao, "1.0");
    EXPECT_FALSE(w.TransmitirArquivo.Recibo.empty());
}

// A zip the caller gives goes out exactly as given, whatever XML says, call after call.
TEST_F(BlocoXWebServices, ZipDoChamadorVaiSemMudanca) {
    // The two documents are of different days, 16 in the zip and 17 in XML, so the journal tells
    // which of them went out.
    const std::string documento = c.reducaoZ(16);
    // Its entry is called reducao.xml, not Enviar.xml as the operation would name it. It's
    // accepted all the same and isn't packed again.
    const std::string dado = zipExterno("reducao.xml", documento);
    ASSERT_FALSE(dado.empty());
    ws().Enviar.XML = c.reducaoZ(17);
    ws().Enviar.XMLZipado = dado;
    // Twice, because the first call could have left the operation ready to zip XML at the next
    // one. The given text must still be in XMLZipado after both.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_TRUE(ws().Enviar.Executa());
        const QJsonObject r = sim.ultimo();
        EXPECT_EQ(texto(r, "zipado"), dado);
        EXPECT_EQ(texto(r, "documento"), documento);
        EXPECT_EQ(ws().Enviar.XMLZipado, dado);
    }
}

// Consultar's receipt is both what it asks about and what the reply says: the next query asks
// about the receipt the last reply gave.
TEST_F(BlocoXWebServices, SegundoConsultarLevaOReciboDoPrimeiro) {
    const std::string recibo = enviaReducaoZ();
    struct Caso {
        std::string pedido, seguinte;
        int situacao;
    };
    // The known receipt comes back in the reply, so the second query repeats it. For 999 the reply
    // has an empty receipt, which replaces what was asked, and the second query goes out with no
    // receipt. A caller who repeats a query has to set Recibo again.
    const std::vector<Caso> casos{{recibo, recibo, 1}, {"999", "", 2}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.pedido);
        ws().Consultar.Recibo = k.pedido;
        EXPECT_TRUE(ws().Consultar.Executa());
        EXPECT_EQ(ws().Consultar.Recibo, k.seguinte);
        EXPECT_EQ(ws().Consultar.SituacaoProcCod, k.situacao);
        EXPECT_TRUE(ws().Consultar.Executa());
        EXPECT_EQ(texto(sim.ultimo(), "recibo"), k.seguinte);
    }
}

// A reply whose content lacks its root still counts as an answer, with nothing read from it.
TEST(BlocoXWebServicesSemRaiz, RespostaSemRaizDeixaOReciboVazio) {
    // The option is given once for each operation whose reply loses its root; Enviar keeps its
    // own, as a receipt is needed to ask about.
    SimuladorBlocoX sim({"--sem-raiz", "Consultar", "--sem-raiz", "ListarArquivos"});
    ComponenteBlx c(sim.porta());
    TZxBlocoX_WebServices& w = c.bx->WebServices();
    w.Enviar.XML = c.reducaoZ();
    ASSERT_TRUE(w.Enviar.Executa());
    w.Consultar.Recibo = w.Enviar.Recibo;
    EXPECT_TRUE(w.Consultar.Executa());
    // The text of the reply does hold the receipt, so the empty field below comes from the missing
    // root and not from an empty answer. The receipt asked about isn't kept either: it's cleared,
    // though Executa gives true.
    EXPECT_NE(w.Consultar.RespostaXML.find("<Recibo>" + w.Enviar.Recibo), std::string::npos);
    EXPECT_EQ(w.Consultar.Recibo, "");
    EXPECT_EQ(w.Consultar.SituacaoProcCod, 0);
    c.bx->ListarArquivos.IE = kIeBlx;
    c.bx->ListarArquivos.GerarXML(true);
    w.ListarArquivos.XML = c.bx->ListarArquivos.XMLAssinado;
    EXPECT_TRUE(w.ListarArquivos.Executa());
    EXPECT_EQ(w.ListarArquivos.SituacaoOperCod, 0);
    EXPECT_EQ(w.ListarArquivos.IE, "");
    EXPECT_EQ(w.ListarArquivos.Retorno->Arquivos.Count(), 0u);
}

// Only the developer's pending-items query saves its request, under the date-time prefix; the
// switches decide which of its two files.
TEST_F(BlocoXWebServices, PendenciasDoDesenvolvedorGravamOPedidoComOPrefixo) {
    c.bx->ConsultarPendenciasDesenvolvedorPafEcf.CNPJ = "99888777000166";
    // Both requests are signed once, before the loop, so that the text in the saved files can be
    // compared with exactly what was sent.
    const std::string pedido = assinada(c.bx->ConsultarPendenciasDesenvolvedorPafEcf);
    c.bx->ListarArquivos.IE = kIeBlx;
    const std::string listar = assinada(c.bx->ListarArquivos);
    struct Caso {
        bool geral, webservices;
        std::vector<std::string> sufixos;
    };
    // Geral().Salvar writes the request data and WebServices().Salvar the SOAP envelope. They work
    // apart from each other, so the table has the four combinations.
    const std::vector<Caso> casos{{false, false, {}},
                                  {true, false, {"-blx-cdv.xml"}},
                                  {false, true, {"-blx-cdv-soap.xml"}},
                                  {true, true, {"-blx-cdv-soap.xml", "-blx-cdv.xml"}}};
    const QString pasta = QString::fromStdString(c.bx->Configuracoes().Arquivos().PathSalvar());
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.geral) + std::to_string(k.webservices));
        // Each case starts without the folder, so files of the case before can't be counted. With
        // both switches off it may not come back, and listing a folder that doesn't exist gives no
        // names, which is the expected result.
        QDir(pasta).removeRecursively();
        c.bx->Configuracoes().Geral().Salvar = k.geral;
        c.bx->Configuracoes().WebServices().Salvar = k.webservices;
        // A query that must save nothing, run under the same switches. A file from it would fail
        // the match on the names below.
        ws().ListarArquivos.XML = listar;
        EXPECT_TRUE(ws().ListarArquivos.Executa());
        ws().ConsultarPendenciasDesenvolvedorPafEcf.XML = pedido;
        EXPECT_TRUE(ws().ConsultarPendenciasDesenvolvedorPafEcf.Executa());
        QStringList arquivos = QDir(pasta).entryList(QDir::Files, QDir::Name);
        std::vector<std::string> sufixos;
        // Three groups: the 14 digits of the date and time, the rest of the name, and the soap
        // part, which is matched in just one of the two files. A name of 14 digits and
        // -blx-cdv-soap.xml gives those digits, -blx-cdv-soap.xml and -soap.
        const std::regex nome(R"((\d{14})(-blx-cdv(-soap)?\.xml))");
        std::string prefixo;
        for (const QString& a : arquivos) {
            std::smatch m;
            // The match results point into this string, so it needs a name and has to live as long
            // as they are used.
            const std::string s = a.toStdString();
            ASSERT_TRUE(std::regex_match(s, m, nome)) << s;
            // The first file sets the prefix and the other one must have the same: one call takes
            // the time once for both files, so they can be paired by name.
            if (prefixo.empty())
                prefixo = m[1];
            EXPECT_EQ(m[1], prefixo);
            sufixos.push_back(m[2]);
            QFile f(QDir(pasta).filePath(a));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const std::string conteudo = f.readAll().toStdString();
            if (m[3].matched) {
                EXPECT_NE(conteudo.find("<soap12:Envelope"), std::string::npos);
                // Only the first 40 characters of the message are looked for in the envelope file;
                // the data file is checked for the whole of it.
                EXPECT_NE(conteudo.find("<pXml>" + pedido.substr(0, 40)), std::string::npos);
            } else {
                EXPECT_NE(conteudo.find("<pXml>" + pedido + "</pXml>"), std::string::npos)
                    << conteudo;
            }
        }
        // Both lists are sorted the same way, so the comparison doesn't depend on the order of the
        // folder or of the table.
        std::sort(sufixos.begin(), sufixos.end(), std::greater<>());
        std::vector<std::string> esperados = k.sufixos;
        std::sort(esperados.begin(), esperados.end(), std::greater<>());
        EXPECT_EQ(sufixos, esperados);
    }
}

// The state's records of a file as the operations read them back: listed, processed,
// cancelled, refused to reprocess once cancelled, its history, its download, the pending items.
TEST_F(BlocoXWebServices, OEstadoGuardaOsArquivosDoContribuinte) {
    const std::string aceito = enviaReducaoZ(20);
    // A document whose signature no longer holds is received and then refused.
    std::string alterado = c.reducaoZ(21);
    // The text replaced has 15 characters, 5 + 4 + 6. The change is made after signing, so the XML
    // is still well formed but no longer agrees with its signature.
    alterado.replace(alterado.find("<CRZ>0021</CRZ>"), 15, "<CRZ>0099</CRZ>");
    ws().Enviar.XML = alterado;
    ws().Enviar.XMLZipado.clear();
    ASSERT_TRUE(ws().Enviar.Executa());
    const std::string recusado = ws().Enviar.Recibo;
    // Executa gave true and there is a receipt: taking a document in says nothing about its
    // signature. The refusal shows up later, when its processing is asked about.
    EXPECT_FALSE(sim.ultimo().value(QLatin1String("assinatura_valida")).toBool());

    c.bx->ListarArquivos.IE = kIeBlx;
    ws().ListarArquivos.XML = assinada(c.bx->ListarArquivos);
    ASSERT_TRUE(ws().ListarArquivos.Executa());
    EXPECT_EQ(ws().ListarArquivos.IE, kIeBlx);
    // The refused document is listed as well, after the accepted one, as the list follows the
    // order of arrival.
    ASSERT_EQ(ws().ListarArquivos.Retorno->Arquivos.Count(), 2u);
    EXPECT_EQ(ws().ListarArquivos.Retorno->Arquivos.Items(0).Recibo, aceito);
    EXPECT_EQ(ws().ListarArquivos.Retorno->Arquivos.Items(0).NumeroFabricacaoEcf,
              "BE091010100011223344");

    TZxBlocoX_WebServices& w = ws();
    // Each of these three helpers signs a request for the receipt, calls, and gives the pair of
    // operation and processing situations. The pair has to be taken inside, because the next call
    // overwrites the fields.
    auto processamento = [&](const std::string& recibo) {
        c.bx->ConsultarProcessamentoArquivo.Recibo = recibo;
        w.ConsultarProcessamentoArquivo.XML = assinada(c.bx->ConsultarProcessamentoArquivo);
        EXPECT_TRUE(w.ConsultarProcessamentoArquivo.Executa());
        return std::make_pair(w.ConsultarProcessamentoArquivo.SituacaoOperCod,
                              w.ConsultarProcessamentoArquivo.SituacaoProcCod);
    };
    auto cancela = [&](const std::string& recibo) {
        c.bx->CancelarArquivo.Recibo = recibo;
        c.bx->CancelarArquivo.Motivo = "Erro de digitacao";
        w.CancelarArquivo.XML = assinada(c.bx->CancelarArquivo);
        EXPECT_TRUE(w.CancelarArquivo.Executa());
        return std::make_pair(w.CancelarArquivo.SituacaoOperCod, w.CancelarArquivo.SituacaoProcCod);
    };
    auto reprocessa = [&](const std::string& recibo) {
        c.bx->ReprocessarArquivo.Recibo = recibo;
        c.bx->ReprocessarArquivo.Motivo = "Pedido do contribuinte";
        w.ReprocessarArquivo.XML = assinada(c.bx->ReprocessarArquivo);
        EXPECT_TRUE(w.ReprocessarArquivo.Executa());
        return std::make_pair(w.ReprocessarArquivo.SituacaoOperCod,
                              w.ReprocessarArquivo.SituacaoProcCod);
    };
    struct Passo {
        const char* nome;
        std::function<std::pair<int, int>()> faz;
        std::pair<int, int> esperado;  // operation, processing
    };
    // The steps build on one another, so their order is part of the test. The accepted file is
    // cancelled once with {1, 3}; cancelling it again and reprocessing it give {4, 3}, refused and
    // still cancelled. The unknown receipt gives {2, 0}. Reprocessing the refused file ends with
    // {1, 0}, which puts it back in the queue for the checks on pending items below.
    const std::vector<Passo> passos{
        {"processamento do aceito", [&] { return processamento(aceito); }, {1, 1}},
        {"processamento do recusado", [&] { return processamento(recusado); }, {1, 2}},
        {"cancelamento", [&] { return cancela(aceito); }, {1, 3}},
        {"segundo cancelamento", [&] { return cancela(aceito); }, {4, 3}},
        {"recibo desconhecido", [&] { return processamento("42"); }, {2, 0}},
        {"reprocessar o cancelado", [&] { return reprocessa(aceito); }, {4, 3}},
        {"reprocessar o recusado", [&] { return reprocessa(recusado); }, {1, 0}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        EXPECT_EQ(p.faz(), p.esperado);
    }
    // The receipt comes from the reply to the last step, so it's that of the refused file.
    EXPECT_EQ(w.ReprocessarArquivo.Recibo, recusado);

    c.bx->ConsultarHistoricoArquivo.Recibo = aceito;
    w.ConsultarHistoricoArquivo.XML = assinada(c.bx->ConsultarHistoricoArquivo);
    ASSERT_TRUE(w.ConsultarHistoricoArquivo.Executa());
    const auto& eventos = w.ConsultarHistoricoArquivo.Retorno->Eventos;
    // Three events for the accepted file. The second cancelling and the reprocessing were both
    // refused and left no event; the last one here is the cancelling that worked, with the reason
    // that was given.
    ASSERT_EQ(eventos.Count(), 3u);
    EXPECT_EQ(eventos.Items(0).Codigo, 1);
    EXPECT_EQ(eventos.Items(1).Codigo, 2);
    EXPECT_EQ(eventos.Items(2).Codigo, 4);
    EXPECT_EQ(eventos.Items(2).Motivo, "Erro de digitacao");

    c.bx->DownloadArquivo.Recibo = aceito;
    w.DownloadArquivo.XML = assinada(c.bx->DownloadArquivo);
    ASSERT_TRUE(w.DownloadArquivo.Executa());
    EXPECT_EQ(w.DownloadArquivo.SituacaoOperCod, 1);
    EXPECT_FALSE(w.DownloadArquivo.Arquivo.empty());
    // The first entry of the journal is the sending of the accepted file, so the download must
    // give back the very zip that was sent, not one packed anew.
    EXPECT_EQ(w.DownloadArquivo.Arquivo, texto(sim.diario().front(), "zipado"));

    // The refused file waits for its reprocessing: a warning, no pending item.
    c.bx->ConsultarPendenciasContribuinte.IE = kIeBlx;
    w.ConsultarPendenciasContribuinte.XML = assinada(c.bx->ConsultarPendenciasContribuinte);
    ASSERT_TRUE(w.ConsultarPendenciasContribuinte.Executa());
    EXPECT_EQ(w.ConsultarPendenciasContribuinte.IE, kIeBlx);
    const auto& ecfs = w.ConsultarPendenciasContribuinte.Retorno->ReducoesZ.ECFs;
    ASSERT_EQ(ecfs.Count(), 1u);
    EXPECT_EQ(ecfs.Items(0).NumeroFabricacaoEcf, "BE091010100011223344");
    EXPECT_EQ(ecfs.Items(0).QuantidadeAvisos, 1);
    EXPECT_EQ(ecfs.Items(0).QuantidadePendencias, 0);
    // Once processed again it is refused again, and pending with its receipt.
    EXPECT_EQ(processamento(recusado), std::make_pair(1, 2));
    // The message signed above is sent again unchanged. What differs is the state: the processing
    // query just before found the file refused again, and now a pending item takes the place of
    // the warning.
    ASSERT_TRUE(w.ConsultarPendenciasContribuinte.Executa());
    // Taken again after the call, so the checks don't depend on whether a call keeps its reply
    // record or makes a new one.
    const auto& ecfs2 = w.ConsultarPendenciasContribuinte.Retorno->ReducoesZ.ECFs;
    ASSERT_EQ(ecfs2.Count(), 1u);
    ASSERT_EQ(ecfs2.Items(0).Pendencias.Count(), 1u);
    ASSERT_EQ(ecfs2.Items(0).Pendencias.Items(0).Recibos.Count(), 1u);
    EXPECT_EQ(ecfs2.Items(0).Pendencias.Items(0).Recibos.Items(0).Recibo, recusado);

    c.bx->ConsultarPendenciasDesenvolvedorPafEcf.CNPJ = "99888777000166";
    w.ConsultarPendenciasDesenvolvedorPafEcf.XML =
        assinada(c.bx->ConsultarPendenciasDesenvolvedorPafEcf);
    ASSERT_TRUE(w.ConsultarPendenciasDesenvolvedorPafEcf.Executa());
    const auto& estab = w.ConsultarPendenciasDesenvolvedorPafEcf.Retorno->Estabelecimentos;
    ASSERT_EQ(estab.Count(), 1u);
    EXPECT_EQ(estab.Items(0).IE, kIeBlx);
    // The developer sees the same single pending item under the taxpayer's establishment, so this
    // has to come after the file was refused for the second time.
    EXPECT_EQ(estab.Items(0).QuantidadePendencias, 1);
}

// A request message whose signature does not hold is refused by the state.
TEST_F(BlocoXWebServices, MensagemSemAssinaturaValidaERecusada) {
    c.bx->ListarArquivos.IE = kIeBlx;
    std::string listar = assinada(c.bx->ListarArquivos);
    // The IE is changed after signing, to another one of 9 digits, so the message stays well
    // formed and just the signature fails.
    listar.replace(listar.find(kIeBlx), 9, "259999999");
    ws().ListarArquivos.XML = listar;
    // True, though the state refuses: an answer came and was read. The refusal is in the situation
    // code and text, which a caller has to look at as well as at the result.
    EXPECT_TRUE(ws().ListarArquivos.Executa());
    EXPECT_EQ(ws().ListarArquivos.SituacaoOperCod, 3);
    EXPECT_EQ(ws().ListarArquivos.SituacaoOperStr, "Assinatura digital inválida");
}

// The shared transport goes to a plain address only when the caller asks: every other service
// keeps refusing it.
TEST(BlocoXWebServicesTransporte, EnderecoSemTLSSoQuandoPedido) {
    SimuladorBlocoX sim;
    for (bool permite : {false, true}) {
        SCOPED_TRACE(permite);
        net::HttpRequest req;
        req.url = "http://127.0.0.1:" + std::to_string(sim.porta()) + "/wsDfeSiv/Recepcao.asmx";
        req.body = "<x/>";
        req.contentType = net::soap12ContentType("http://tempuri.org/Enviar");
        req.allowPlainHttp = permite;
        // Stays 0 when post throws, which sets a refused address apart from a server that answered
        // with an error.
        long status = 0;
        const std::string m = mensagemDe([&] { status = net::post(req).status; });
        EXPECT_EQ(m == "(nenhum erro)", permite) << m;
        // The 500 is the success of this test: the body isn't a SOAP envelope, so the simulator
        // rejects it, but it could do so only because the request arrived.
        EXPECT_EQ(status, permite ? 500 : 0);
        // The simulator serves both passes, so the count builds up: 0 after the refused address,
        // which shows that nothing was sent, then 1.
        EXPECT_EQ(sim.diario().size(), permite ? 1u : 0u);
    }
}

// The same services served beside the NF-e simulator answer the same way.
TEST(BlocoXWebServicesComSimuladorNFe, ServicosAoLadoDosDaNFe) {
    // No extras, and true to start the NF-e simulator with the Bloco X services beside it; porta
    // is then that of Bloco X.
    SimuladorBlocoX sim({}, true);
    ComponenteBlx c(sim.porta());
    TZxBlocoX_WebServices& w = c.bx->WebServices();
    w.Enviar.XML = c.reducaoZ();
    ASSERT_TRUE(w.Enviar.Executa());
    EXPECT_EQ(texto(sim.ultimo(), "documento"), w.Enviar.XML);
    c.bx->ListarArquivos.IE = kIeBlx;
    c.bx->ListarArquivos.GerarXML(true);
    w.ListarArquivos.XML = c.bx->ListarArquivos.XMLAssinado;
    ASSERT_TRUE(w.ListarArquivos.Executa());
    ASSERT_EQ(w.ListarArquivos.Retorno->Arquivos.Count(), 1u);
    EXPECT_EQ(w.ListarArquivos.Retorno->Arquivos.Items(0).Recibo, w.Enviar.Recibo);
}

// The answer is found whether or not the reply's elements carry a namespace prefix.
TEST(BlocoXWebServicesPrefixo, RespostaComOuSemPrefixo) {
    for (const char* prefixo : {"", "bx"}) {
        SCOPED_TRACE(prefixo);
        std::vector<std::string> extras;
        // The empty prefix adds no option, so the first pass runs with the simulator's ordinary
        // replies.
        if (*prefixo)
            extras = {"--prefixo-resposta", prefixo};
        SimuladorBlocoX sim(extras);
        ComponenteBlx c(sim.porta());
        TZxBlocoX_WebServices& w = c.bx->WebServices();
        w.Enviar.XML = c.reducaoZ();
        ASSERT_TRUE(w.Enviar.Executa());
        // Proves that the option took effect; without it the second pass could succeed on a reply
        // that had no prefix at all.
        if (*prefixo)
            EXPECT_NE(w.Enviar.RespostaSoap.find("<bx:EnviarResponse"), std::string::npos);
        EXPECT_FALSE(w.Enviar.Recibo.empty());
        c.bx->ListarArquivos.IE = kIeBlx;
        c.bx->ListarArquivos.GerarXML(true);
        w.ListarArquivos.XML = c.bx->ListarArquivos.XMLAssinado;
        ASSERT_TRUE(w.ListarArquivos.Executa());
        ASSERT_EQ(w.ListarArquivos.Retorno->Arquivos.Count(), 1u);
        EXPECT_EQ(w.ListarArquivos.Retorno->Arquivos.Items(0).Recibo, w.Enviar.Recibo);
    }
}

// A state whose namespace is another production address refuses the Bloco X service's calls
// with a SOAP fault: the call gives false and nothing is read; the reception service, in the
// default namespace, still answers.
TEST(BlocoXWebServicesOutroEstado, NamespaceErradoRecusadoPeloEstado) {
    // The simulator now expects the namespace of another production host, while the component
    // still builds it from the local one, so the two disagree on purpose.
    SimuladorBlocoX sim({"--host-producao", "webservices.sef.sc.gov.br"});
    ComponenteBlx c(sim.porta());
    TZxBlocoX_WebServices& w = c.bx->WebServices();
    c.bx->ListarArquivos.IE = kIeBlx;
    c.bx->ListarArquivos.GerarXML(true);
    w.ListarArquivos.XML = c.bx->ListarArquivos.XMLAssinado;
    struct Caso {
        const char* operacao;
        std::function<bool()> chama;
        bool aceito;
    };
    const std::vector<Caso> casos{
        {"ListarArquivos", [&] { return w.ListarArquivos.Executa(); }, false},
        {"Consultar",
         [&] {
             w.Consultar.Recibo = "1";
             return w.Consultar.Executa();
         },
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.operacao);
        // The refusal gives false and doesn't throw: an exception here would end the test. The
        // second row shows that the simulator itself is still answering.
        EXPECT_EQ(k.chama(), k.aceito);
        const std::string falha = texto(sim.ultimo(), "falha");
        EXPECT_EQ(falha.empty(), k.aceito) << falha;
    }
    // The fault's text stays in RespostaSoap, so a caller can find the reason for the false result
    // there.
    EXPECT_NE(w.ListarArquivos.RespostaSoap.find("namespace deve ser "
                                                 "http://webservices.sef.sc.gov.br/wsDfeSiv/"),
              std::string::npos)
        << w.ListarArquivos.RespostaSoap;
    EXPECT_EQ(w.ListarArquivos.SituacaoOperCod, 0);
    EXPECT_EQ(w.ListarArquivos.Retorno->Arquivos.Count(), 0u);
}

// A caller's own transmit handler takes the call as it is; the component keeps it.
TEST_F(BlocoXWebServices, TransmissaoDoChamadorTemAPreferencia) {
    std::string url, acao, enviado;
    // The handler gets the request, the address and the action, and has to fill the reply and the
    // HTTP status itself. The reply's content is escaped text inside the result element, as the
    // state sends it.
    c.bx->OnTransmit = [&](const std::string& dados, const std::string& u, const std::string& a,
                           const std::string&, std::string& resposta, int& http, int&) {
        url = u;
        acao = a;
        enviado = dados;
        http = 200;
        resposta =
            "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
            "<ConsultarResponse xmlns=\"http://tempuri.org/\"><ConsultarResult>&lt;Resposta "
            "Versao=\"1.0\"&gt;&lt;Recibo&gt;77&lt;/Recibo&gt;&lt;/Resposta&gt;</ConsultarResult>"
            "</ConsultarResponse></soap:Body></soap:Envelope>";
    };
    ws().Consultar.Recibo = "5";
    EXPECT_TRUE(ws().Consultar.Executa());
    EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(sim.porta()) +
                       "/wsDfeSiv/Recepcao.asmx?op=Consultar");
    EXPECT_EQ(acao, "http://tempuri.org/Consultar");
    EXPECT_NE(enviado.find("<pRecibo>5</pRecibo>"), std::string::npos);
    // The 77 exists just in the handler's reply, so the result was read from there. The empty
    // journal below shows that nothing went to the simulator as well.
    EXPECT_EQ(ws().Consultar.Recibo, "77");
    EXPECT_TRUE(sim.diario().empty());
    EXPECT_TRUE(static_cast<bool>(c.bx->OnTransmit));
}

// No service listening: the call ends with the system's message naming the address.
// No service listening: the call ends with the system's message naming the address, logged
// with "ERRO: " first; a log handler that takes the line leaves the call just false.
TEST(BlocoXWebServicesSemServidor, ServidorForaDoArDaAMensagemDoSistema) {
    // A port with no listener, so the connection is refused at once and the test needn't wait for
    // the time limit of 60000.
    const int porta = test::portaLivre();
    const std::string falha =
        "Falha de comunicação com o webservice http://127.0.0.1:" + std::to_string(porta) +
        "/wsDfeSiv/Recepcao.asmx?op=Consultar";
    struct Caso {
        bool logTrata;
        bool levanta;
    };
    // First the handler leaves the lines alone and the call throws; then it marks the error line
    // as handled and the same failure ends in false. A component is made for each, so the log
    // starts empty.
    for (const Caso& k : {Caso{false, true}, Caso{true, false}}) {
        SCOPED_TRACE(k.logTrata);
        ComponenteBlx c(porta);
        std::vector<std::string> log;
        c.bx->OnGerarLog = [&](const std::string& linha, bool& tratado) {
            log.push_back(linha);
            // Just the error line is marked as handled, and just in the second case; the opening
            // line is left alone in both.
            tratado = k.logTrata && linha.rfind("ERRO: ", 0) == 0;
        };
        TZxBlocoX_WebServices& w = c.bx->WebServices();
        w.Consultar.Recibo = "1";
        // Starts as true, so the false checked below must come from Executa; if the call throws,
        // the assignment never happens.
        bool resultado = true;
        const std::string m = mensagemDe([&] { resultado = w.Consultar.Executa(); });
        if (k.levanta) {
            // The message starts with a line break before its text. The checks look at the start
            // alone, since what follows the address depends on the system's own error.
            EXPECT_EQ(m.rfind("\r\n" + falha, 0), 0u) << m;
        } else {
            EXPECT_EQ(m, "(nenhum erro)");
            EXPECT_FALSE(resultado);
        }
        // At least the opening line and the error. It has to stop the test, as front and back need
        // a list that isn't empty.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.front(), "Inicio TConsultarBlocoX");
        EXPECT_EQ(log.back().rfind("ERRO: \r\n" + falha, 0), 0u) << log.back();
        // The plain-HTTP sending is the call's own: the component's handler stays unset.
        EXPECT_FALSE(static_cast<bool>(c.bx->OnTransmit));
    }
}

}  // namespace blocox_webservices_teste
}  // namespace zx::pos::blocox
