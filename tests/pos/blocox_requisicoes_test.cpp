// The request messages' inputs as the writer puts them: empty values as empty elements, sizes
// outside the limits only alerted (the value goes out whole), texts cleaned; a rebuild forgets
// the last build, and a signing failure leaves the unsigned message built.
#include "pos/blocox/blocox_componente.h"

#include <functional>
#include <string>

#include "platform/crypto/certificados_teste.h"

namespace zx::pos::blocox {
namespace blocox_requisicoes_teste {

class BlocoXRequisicao : public ::testing::Test {
protected:
    void SetUp() override {
        fiscal::TCertificadosConf& c = bx.Configuracoes().Certificados();
        c.DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.DefineSenha(crypto::teste::kSenha);
    }

    // The text of Mensagem in the unsigned message (after the root's opening tag).
    static std::string mensagem(const std::string& xml) {
        const size_t inicio = xml.find("<Mensagem>");
        const size_t fim = xml.find("</Mensagem>");
        if (inicio == std::string::npos || fim == std::string::npos)
            return "(sem Mensagem) " + xml;
        return xml.substr(inicio + 10, fim - inicio - 10);
    }

    TZxBlocoX bx;
};

TEST_F(BlocoXRequisicao, InputsAreWrittenWholeAndOnlyAlertedOutsideTheirSizes) {
    const std::string recibo37(37, 'R');
    const std::string motivo1001(1001, 'm');
    const struct {
        const char* rotulo;
        std::function<TZxBlocoX_BaseFile&()> prepara;
        std::string esperado;  // the text of Mensagem
        size_t alertas;
    } casos[] = {
        {"empty receipt",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ConsultarProcessamentoArquivo.Recibo = "";
             return bx.ConsultarProcessamentoArquivo;
         },
         "<Recibo/>", 1},
        {"receipt of 36",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.DownloadArquivo.Recibo = std::string(36, '7');
             return bx.DownloadArquivo;
         },
         "<Recibo>" + std::string(36, '7') + "</Recibo>", 0},
        {"receipt of 37",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ConsultarHistoricoArquivo.Recibo = recibo37;
             return bx.ConsultarHistoricoArquivo;
         },
         "<Recibo>" + recibo37 + "</Recibo>", 1},
        {"receipt of 37 asked for",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ConsultarProcessamentoArquivo.Recibo = recibo37;
             return bx.ConsultarProcessamentoArquivo;
         },
         "<Recibo>" + recibo37 + "</Recibo>", 1},
        {"receipt of 37 and reason of 1000 cancelled",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.CancelarArquivo.Recibo = recibo37;
             bx.CancelarArquivo.Motivo = std::string(1000, 'm');
             return bx.CancelarArquivo;
         },
         "<Recibo>" + recibo37 + "</Recibo><Motivo>" + std::string(1000, 'm') + "</Motivo>", 1},
        {"state registration of 10 for pending items",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ConsultarPendenciasContribuinte.IE = "2512345678";
             return bx.ConsultarPendenciasContribuinte;
         },
         "<IE>2512345678</IE>", 1},
        {"empty receipt and reason",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.CancelarArquivo.Recibo = "";
             bx.CancelarArquivo.Motivo = "";
             return bx.CancelarArquivo;
         },
         "<Recibo/><Motivo/>", 2},
        {"reason of 1001",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ReprocessarArquivo.Recibo = "R1";
             bx.ReprocessarArquivo.Motivo = motivo1001;
             return bx.ReprocessarArquivo;
         },
         "<Recibo>R1</Recibo><Motivo>" + motivo1001 + "</Motivo>", 1},
        {"reason cleaned",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ReprocessarArquivo.Recibo = "R2";
             bx.ReprocessarArquivo.Motivo = "Corre\xC3\xA7\xC3\xA3o   do  arquivo <Z> & ECF";
             return bx.ReprocessarArquivo;
         },
         "<Recibo>R2</Recibo><Motivo>Correcao do arquivo &lt;Z&gt; &amp; ECF</Motivo>",
         0},
        {"state registration of 10",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ListarArquivos.IE = "2512345678";
             return bx.ListarArquivos;
         },
         "<IE>2512345678</IE>", 1},
        {"empty state registration",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ConsultarPendenciasContribuinte.IE = "";
             return bx.ConsultarPendenciasContribuinte;
         },
         "<IE/>", 1},
        {"CNPJ of 15",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ConsultarPendenciasDesenvolvedorPafEcf.CNPJ = "112223330001812";
             return bx.ConsultarPendenciasDesenvolvedorPafEcf;
         },
         "<CNPJ>112223330001812</CNPJ>", 1},
        {"CNPJ of 14",
         [&]() -> TZxBlocoX_BaseFile& {
             bx.ConsultarPendenciasDesenvolvedorPafEcf.CNPJ = "11222333000181";
             return bx.ConsultarPendenciasDesenvolvedorPafEcf;
         },
         "<CNPJ>11222333000181</CNPJ>", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        TZxBlocoX_BaseFile& req = c.prepara();
        req.GerarXML(true);
        EXPECT_EQ(mensagem(req.XMLOriginal), c.esperado);
        EXPECT_EQ(req.Gerador.ListaDeAlertas.size(), c.alertas);
        // The alerts stop nothing: the message is signed and the signature holds.
        ASSERT_FALSE(req.XMLAssinado.empty());
        EXPECT_EQ(mensagem(req.XMLAssinado), c.esperado);
        std::string saida;
        EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(req.XMLAssinado, "Mensagem", saida)) << saida;
    }
}

TEST_F(BlocoXRequisicao, ARebuildForgetsTheLastBuildAndASigningFailureKeepsTheMessage) {
    TZxBlocoX_CancelarArquivo& c = bx.CancelarArquivo;
    c.Recibo = std::string(40, 'X');
    c.Motivo = "Duplicado";
    c.GerarXML(true);
    ASSERT_EQ(c.Gerador.ListaDeAlertas.size(), 1u);
    ASSERT_FALSE(c.XMLAssinado.empty());

    c.Recibo = "R-9";
    c.GerarXML(false);
    EXPECT_EQ(c.XMLOriginal,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Manutencao Versao=\"1.0\"><Mensagem>"
              "<Recibo>R-9</Recibo><Motivo>Duplicado</Motivo></Mensagem></Manutencao>");
    EXPECT_TRUE(c.XMLAssinado.empty());
    EXPECT_TRUE(c.Gerador.ListaDeAlertas.empty());

    // Without a certificate the provider's error reaches the caller; the unsigned message
    // is built, with its declaration, and nothing signed is left from before.
    TZxBlocoX semCertificado;
    TZxBlocoX_CancelarArquivo& s = semCertificado.CancelarArquivo;
    s.Recibo = "R-9";
    s.Motivo = "Duplicado";
    EXPECT_ANY_THROW(s.GerarXML(true));
    EXPECT_EQ(s.XMLOriginal, c.XMLOriginal);
    EXPECT_TRUE(s.XMLAssinado.empty());
}

}  // namespace blocox_requisicoes_teste
}  // namespace zx::pos::blocox
