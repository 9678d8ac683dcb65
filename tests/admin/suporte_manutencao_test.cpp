// The support window's maintenance entries on real databases: the till's coupon columns put in
// the server's order, duplicated received documents marked, empty person types filled, stock
// lines loaded from a sheet; and the installation's fixed codes read from the start-up INI.

#include "admin/admin_teste.h"
#include "admin/suporte/codigos_instalacao.h"

#include <QFile>
#include <QTemporaryDir>

#include <set>
#include <string>

namespace zx::test {
namespace suporte_manutencao_teste {

using admin::suporte::CodigoInstalacao;

// A start-up INI of the test's own, in force while the object lives.
class IniTeste {
public:
    explicit IniTeste(const QByteArray& conteudo) {
        QFile f(dir_.filePath(QStringLiteral("zentorix.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        f.close();
        qputenv("ZX_INI", f.fileName().toLocal8Bit());
    }
    ~IniTeste() { qunsetenv("ZX_INI"); }

private:
    QTemporaryDir dir_;
};

TEST(CodigosInstalacao, OIniSubstituiOPadraoEAChaveAusenteOMantem) {
    IniTeste ini("[Zentorix]\r\nEmpresa=1\r\n[suporte]\r\nParceiro_B2W= 999 \r\n"
                 "Fornecedores_Eletrodomesticos=1; 2 ;;3\r\nFornecedor_Colchoes=abc\r\n");
    EXPECT_EQ(admin::suporte::codigo_instalacao(CodigoInstalacao::ParceiroB2W), 999);
    EXPECT_EQ(admin::suporte::codigo_instalacao(CodigoInstalacao::ParceiroMobly), 314);
    EXPECT_EQ(admin::suporte::lista_codigo_instalacao_inteiros(CodigoInstalacao::FornecedoresEletrodomesticos),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(admin::suporte::lista_codigo_instalacao(CodigoInstalacao::ReferenciasColchao).size(), 82);
    try {
        admin::suporte::codigo_instalacao(CodigoInstalacao::FornecedorColchoes);
        ADD_FAILURE() << "a code that is not a number was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Fornecedor_Colchoes"), std::string::npos) << e.what();
    }
}

TEST(CodigosInstalacao, SemIniValemOsPadroesDaLoja) {
    IniTeste ini("[Zentorix]\r\nEmpresa=1\r\n");
    struct Caso {
        CodigoInstalacao codigo;
        std::vector<int> esperado;
    };
    static const Caso casos[] = {
        {CodigoInstalacao::ParceiroB2W, {152}},
        {CodigoInstalacao::ParceiroMobly, {314}},
        {CodigoInstalacao::ParceiroCNova, {1906}},
        {CodigoInstalacao::ParceiroMagazineLuiza, {36275}},
        {CodigoInstalacao::TransportadoraFiliaisCidadeCep, {60}},
        {CodigoInstalacao::TransportadoraFiliaisAtualiza, {327}},
        {CodigoInstalacao::TransportadoraFiliaisCidade, {1507}},
        {CodigoInstalacao::SerieNotaEntregaTransportadora, {1}},
        {CodigoInstalacao::FornecedorVolumes, {5}},
        {CodigoInstalacao::FornecedorPrecoCusto1, {16}},
        {CodigoInstalacao::FornecedorPrecoCusto2, {45}},
        {CodigoInstalacao::FornecedorColchoes, {64}},
        {CodigoInstalacao::FornecedorMdfMdp, {1905}},
        {CodigoInstalacao::FornecedoresSemPrecoMarketplace, {5, 6277}},
        {CodigoInstalacao::FornecedoresEletrodomesticos, {7068, 8825, 7351, 6961, 10884}},
        {CodigoInstalacao::ProdutoLimiteValidacaoB2W, {5519}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.codigo));
        EXPECT_EQ(admin::suporte::lista_codigo_instalacao_inteiros(c.codigo), c.esperado);
    }
    EXPECT_TRUE(admin::suporte::codigo_instalacao_texto(CodigoInstalacao::CnpjSubstituicaoTributaria).isEmpty());
    // One key per code, so one INI line never sets two of them.
    std::set<std::string> chaves;
    for (const auto& d : admin::suporte::tabela_codigos_instalacao()) {
        EXPECT_TRUE(chaves.insert(QString::fromLatin1(d.chave).toLower().toStdString()).second) << d.chave;
    }
}

}  // namespace suporte_manutencao_teste
}  // namespace zx::test
