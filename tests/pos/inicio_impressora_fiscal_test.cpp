// The till's printer at start-up: the program's start loads the brand's libraries from the
// workstation settings on a till only, the till data module reads COO and CCF through the
// layer, and the exit releases the libraries.
#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/umenu.h"
#include "common/uglobal.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/simulador_ecf_teste.h"
#include "support/scripted_messages.h"

#include <QJsonArray>

#include <filesystem>

namespace zx {
namespace inicio_impressora_fiscal {

class InicioImpressoraFiscalTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_usuario(1, 2, QStringLiteral("CAIXA"), QStringLiteral("C"));
        const std::string programa = pasta_ + "_programa";
        std::filesystem::create_directories(programa);
        diretorio_programa = QString::fromStdString(programa);
        cria_banco_frente_caixa();
        executa_frente_caixa(
            {"INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (1, 'LOJA DO CAIXA')",
             "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN) "
             "VALUES (1, 2, 'OPERADOR', 'CAIXA')",
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'CAIXA 07')",
             "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, 7, 3)"});
        simulador_ = std::make_unique<test::SimuladorEcf>(QString::fromStdString(pasta_ + "_ecf"),
                                                          QStringLiteral("BEMATECH"),
                                                          QStringLiteral("MP-4200 TH FI"));
        simulador_->configura({{"aliquotas", QJsonArray{"T1800", "T1200", "S0500"}}});
        ecf::registra_frente_caixa();
    }
    void TearDown() override {
        PastaServidorTest::TearDown();  // the program's exit
        ecf::descarrega_impressora_fiscal();
        usa_impressora_fiscal.clear();
        numero_caixa.clear();
        marca_impressora_fiscal.clear();
        modelo_impressora_fiscal.clear();
        tipo_impressora_fiscal.clear();
        numero_serie_autorizado.clear();
        numero_caixa_impressora = numero_usuario_impressora = 0;
        ecf::tabela_aliquotas_impressora.fill(0);
    }
    // The workstation's settings: a till or not, and its printer.
    void escreveEstacao(bool caixa, const QString& bemafi32,
                        const QString& modelo = QStringLiteral("MP-4200 TH FI")) {
        escreve_ini(
            (caixa ? QStringLiteral("Impressora_Fiscal=Sim\nNumero Caixa=7\n") : QString()) +
            QStringLiteral("[Impressora_Fiscal]\nMarca=BEMATECH\nModelo=%3\nBEMAFI32=%1\n"
                           "BemaMFD=%2\n")
                .arg(bemafi32, test::SimuladorEcf::biblioteca(QStringLiteral("BemaMFD")), modelo));
    }
    // The model catalogue of the server: brand BEMATECH with its models, the last one inactive.
    void catalogoModelos() {
        executa("INSERT INTO CAD_MARCA_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'BEMATECH', '1')");
        executa("INSERT INTO CAD_MARCA_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES (2, 'DARUMA', '1')");
        executa("INSERT INTO CAD_MODELO_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, MARCA_IMPRESSORA_FISCAL, INATIVO) "
                "VALUES (1, 'MP-4200 TH FI', 1, '1')");
        executa("INSERT INTO CAD_MODELO_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, MARCA_IMPRESSORA_FISCAL, INATIVO) "
                "VALUES (2, 'FS 600', 2, '1')");
        executa("INSERT INTO CAD_MODELO_IMPRESSORA_FISCAL (CADASTRO, DESCRICAO, MARCA_IMPRESSORA_FISCAL, INATIVO) "
                "VALUES (3, 'MP-40 FI', 1, '2')");
    }
    static QString avisoModelo(const char* modelo) {
        return QStringLiteral("O Modelo da Impressora Fiscal \"") + QString::fromLatin1(modelo) +
               QStringLiteral("\" não está Cadastrado para a Marca BEMATECH. Verifique a Configuração da "
                              "Impressora Fiscal da Estação...");
    }
    std::unique_ptr<test::SimuladorEcf> simulador_;
};

TEST_F(InicioImpressoraFiscalTest, ATillLoadsItsPrinterAtStartAndReadsTheCountersThroughIt) {
    escreveEstacao(true, test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")));
    entra(1, 2);
    EXPECT_TRUE(test::messages().shown.empty());
    EXPECT_EQ(marca_impressora_fiscal, QStringLiteral("BEMATECH"));
    EXPECT_EQ(modelo_impressora_fiscal, QStringLiteral("MP-4200 TH FI"));
    EXPECT_TRUE(ecf::bematech.carregada());
    ASSERT_TRUE(ecf::dll_bema_mfd);
    EXPECT_TRUE(ecf::dll_bema_mfd->carregada());

    // What every coupon record needs was read once, as the printer answered it.
    const auto resposta = [this](const char* funcao, int n = 0) {
        const QList<QJsonObject> chamadas = simulador_->chamadas(QString::fromLatin1(funcao));
        return chamadas.isEmpty()
                   ? QStringLiteral("<no call>")
                   : chamadas[0].value(QStringLiteral("respostas")).toArray().at(n).toString();
    };
    EXPECT_EQ(numero_serie_autorizado, resposta("Bematech_FI_NumeroSerieMFD").trimmed());
    EXPECT_FALSE(numero_serie_autorizado.isEmpty());
    EXPECT_EQ(tipo_impressora_fiscal.trimmed(),
              resposta("Bematech_FI_MarcaModeloTipoImpressoraMFD", 2).trimmed());
    EXPECT_EQ(numero_caixa_impressora, resposta("Bematech_FI_NumeroCaixa").trimmed().toInt());
    EXPECT_EQ(numero_usuario_impressora,
              resposta("Bematech_FI_NumeroSubstituicoesProprietario").trimmed().toInt());
    EXPECT_EQ(ecf::tabela_aliquotas_impressora[1], 18.0);
    EXPECT_EQ(ecf::tabela_aliquotas_impressora[2], 12.0);
    EXPECT_EQ(ecf::tabela_aliquotas_impressora[3], 5.0);
    EXPECT_EQ(ecf::tabela_aliquotas_impressora[4], 0.0);

    // What the coupon's new record asks of the printer.
    const QString coo = le_numero_cupom_impressora_fiscal();
    const int ccf = le_contador_cupom_fiscal_impressora();
    EXPECT_FALSE(erro_impressora_fiscal);
    const QList<QJsonObject> numeros =
        simulador_->chamadas(QStringLiteral("Bematech_FI_NumeroCupom"));
    const QList<QJsonObject> contadores =
        simulador_->chamadas(QStringLiteral("Bematech_FI_ContadorCupomFiscalMFD"));
    ASSERT_EQ(numeros.size(), 1);
    ASSERT_EQ(contadores.size(), 1);
    EXPECT_EQ(coo,
              numeros[0].value(QStringLiteral("respostas")).toArray().at(0).toString().trimmed());
    EXPECT_EQ(ccf, contadores[0]
                       .value(QStringLiteral("respostas"))
                       .toArray()
                       .at(0)
                       .toString()
                       .trimmed()
                       .toInt());

    encerra_sistema();
    EXPECT_FALSE(ecf::bematech.carregada());
    EXPECT_FALSE(ecf::dll_bema_mfd);
}

TEST_F(InicioImpressoraFiscalTest, APrinterThatDoesNotAnswerAtStartSaysSoOnce) {
    escreveEstacao(true, test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")));
    simulador_->falha({{"funcao", "*"}, {"vezes", 1}, {"sem_resposta", true}});
    entra(1, 2);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(
        QStringLiteral("Erro de comunicação da impressora fiscal")))
        << test::messages().shown[0].text.toStdString();
    EXPECT_TRUE(numero_serie_autorizado.isEmpty());
    EXPECT_TRUE(ecf::bematech.carregada());
}

// The model the station names is one the catalogue holds, active, for its brand: nothing to say.
TEST_F(InicioImpressoraFiscalTest, ATillWhoseModelIsRegisteredForItsBrandStartsSilently) {
    catalogoModelos();
    escreveEstacao(true, test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")));
    entra(1, 2);
    EXPECT_TRUE(test::messages().shown.empty());
    EXPECT_FALSE(numero_serie_autorizado.isEmpty());
}

// A model typed otherwise than the catalogue holds it would be driven as another model: the till
// says so at start and still opens with its printer.
TEST_F(InicioImpressoraFiscalTest, ATillWhoseModelIsNotRegisteredForItsBrandIsToldAtStart) {
    catalogoModelos();
    escreveEstacao(true, test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")), QStringLiteral("MP4200 TH FI"));
    entra(1, 2);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text, avisoModelo("MP4200 TH FI"));
    EXPECT_TRUE(ecf::bematech.carregada());
    EXPECT_FALSE(numero_serie_autorizado.isEmpty());
}

// An inactive model, or one registered under another brand, is not a model of the brand.
TEST_F(InicioImpressoraFiscalTest, AnInactiveModelIsNotOneTheTillMayUse) {
    catalogoModelos();
    escreveEstacao(true, test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")), QStringLiteral("MP-40 FI"));
    entra(1, 2);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text, avisoModelo("MP-40 FI"));
}

TEST_F(InicioImpressoraFiscalTest, AnOrdinaryWorkstationLoadsNoPrinter) {
    escreveEstacao(false, test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")));
    entra(1, 2);
    EXPECT_FALSE(ecf::bematech.carregada());
    EXPECT_TRUE(marca_impressora_fiscal.isEmpty());
}

TEST_F(InicioImpressoraFiscalTest, ATillWhosePrinterLibraryIsMissingStartsAndSaysWhichFile) {
    const QString ausente = QString::fromStdString(pasta_) + QStringLiteral("/BEMAFI32.so");
    escreveEstacao(true, ausente);
    entra(1, 2);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(
        QStringLiteral("Biblioteca da impressora fiscal não encontrada: ") + ausente))
        << test::messages().shown[0].text.toStdString();
    // The sale that follows cannot start: the read fails like a printer that does not answer.
    test::messages().shown.clear();
    EXPECT_EQ(le_contador_cupom_fiscal_impressora(), 0);
    EXPECT_TRUE(erro_impressora_fiscal);
    ASSERT_EQ(test::messages().shown.size(), 1u);
}

}  // namespace inicio_impressora_fiscal
}  // namespace zx

namespace zx::inicio_impressora_fiscal {

// The monthly reading's new log cannot be written (a folder stands in its place): the till still
// opens, with the file's message, and reads again at its next start.
TEST_F(InicioImpressoraFiscalTest, AReadingLogThatCannotBeWrittenKeepsTheTillOpening) {
    simulador_ = std::make_unique<test::SimuladorEcf>(QString::fromStdString(pasta_ + "_ecf20"),
                                                      QStringLiteral("BEMATECH"),
                                                      QStringLiteral("MP-20 FI"));
    std::filesystem::create_directories(diretorio_programa.toStdString() +
                                        "/LOG_LEITURA_MEMORIA_FISCAL.TXT.novo/ocupado");
    escreveEstacao(true, test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")),
                   QStringLiteral("MP-20 FI"));
    entra(1, 2);
    EXPECT_NE(frmmenu, nullptr);
    EXPECT_EQ(simulador_->chamadas(QStringLiteral("Bematech_FI_LeituraMemoriaFiscalData")).size(),
              1);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(
        test::messages().shown[0].text.contains(QStringLiteral("LOG_LEITURA_MEMORIA_FISCAL")))
        << test::messages().shown[0].text.toStdString();
}

}  // namespace zx::inicio_impressora_fiscal
