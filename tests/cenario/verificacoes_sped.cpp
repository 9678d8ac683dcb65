#include "cenario/estacao.h"
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "stock/sped_validador.h"
#include "support/consultas.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace zx::test::cenario {
namespace {

QStringList consultaSped(const QString& sql) {
    return linhas_consulta(dm->Firebird, sql);
}

// "1.234,50" as the file writes its numbers.
double numeroSped(const QString& campo) {
    return QString(campo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// What the stock of a shared product can have been at any moment of the day: the seed, less
// every exit the day stored, plus every entry.
std::pair<double, double> faixaSped(int produto, double inicial) {
    const double saidas = consultaSped(QStringLiteral(
                                           "SELECT COALESCE(SUM(I.QUANTIDADE), 0) FROM MOV_IT_NOTA_VENDA_PRODUTO I "
                                           "WHERE I.EMPRESA = 1 AND I.PRODUTO = %1")
                                           .arg(produto))
                              .value(0)
                              .toDouble() +
                          consultaSped(QStringLiteral("SELECT COALESCE(SUM(I.QUANTIDADE), 0) FROM MOV_IT_CUPOM_FISCAL I "
                                                      "WHERE I.EMPRESA = 1 AND I.PRODUTO = %1")
                                           .arg(produto))
                              .value(0)
                              .toDouble();
    return {inicial - saidas, inicial + entradasCompras(produto)};
}

}  // namespace

void confereSped(const QStringList& informados, const std::map<int, double>& semeado) {
    if (informados.isEmpty()) {
        return;
    }
    // The reader's script lives in the sources, as the stock tests run it.
    if (qEnvironmentVariableIsEmpty("ZX_SOURCE_DIR")) {
        qputenv("ZX_SOURCE_DIR", QByteArrayLiteral(ZX_CENARIO_FONTE));
    }
    std::vector<QString> arquivos;
    std::set<int> inventarios;
    for (const QString& i : informados) {
        EXPECT_TRUE(inventarios.insert(i.section(QLatin1Char(' '), 0, 0).toInt()).second) << "inventory told twice: " << i.toStdString();
        arquivos.push_back(i.section(QLatin1Char(' '), 1));
    }
    const std::vector<Veredito> veredictos = valida_efd(arquivos);
    // The products the generation lists: stock-controlled with a positive balance. Every shared
    // product keeps one all day (seeded far above what the day moves), so the set is exact.
    std::set<int> com_estoque;
    for (const auto& [produto, estoque] : semeado) {
        if (estoque > 0) {
            com_estoque.insert(produto);
        }
    }
    for (size_t k = 0; k < arquivos.size(); ++k) {
        const QString& arquivo = arquivos[k];
        const QString numero = informados[k].section(QLatin1Char(' '), 0, 0);
        SCOPED_TRACE("inventory " + numero.toStdString() + " " + arquivo.toStdString());
        EXPECT_EQ(veredictos[k].codigo, 0) << veredictos[k].recusas.join(QLatin1Char('\n')).toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        std::map<int, QStringList> h010;
        int repetidos = 0;
        long long soma_itens = 0;
        QStringList h005;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QStringList campos = QString::fromLatin1(linha.trimmed()).split(QLatin1Char('|'));
            if (campos.size() < 3) {
                continue;
            }
            if (campos[1] == QLatin1String("H005")) {
                h005 = campos;
            } else if (campos[1] == QLatin1String("H010") && campos.size() > 7) {
                repetidos += h010.count(campos[2].toInt());
                h010[campos[2].toInt()] = campos;
                soma_itens += std::llround(numeroSped(campos[6]) * 100);
            }
        }
        EXPECT_EQ(repetidos, 0) << "a product listed twice";
        ASSERT_GE(h005.size(), 4);
        EXPECT_EQ(std::llround(numeroSped(h005[3]) * 100), soma_itens) << "H005 VL_INV against its H010 VL_ITEM";
        // The file is the stored inventory: one H010 per line, as stored.
        const QStringList guardadas =
            consultaSped(QStringLiteral("SELECT PRODUTO, QUANTIDADE, CUSTO_MEDIO, TOTAL FROM MOV_IT_INVENTARIO "
                                        "WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY SEQ")
                             .arg(numero));
        std::set<int> listados;
        for (const QString& l : guardadas) {
            const QStringList v = l.split(QLatin1Char('|'));
            const int produto = v.value(0).toInt();
            SCOPED_TRACE("product " + std::to_string(produto));
            EXPECT_TRUE(listados.insert(produto).second) << "a product on two lines of the inventory";
            const auto it = h010.find(produto);
            ASSERT_NE(it, h010.end()) << "stored but not in the file";
            const double quantidade = numeroSped(it->second[4]);
            EXPECT_NEAR(quantidade, v.value(1).toDouble(), 0.0005);
            EXPECT_NEAR(numeroSped(it->second[5]), v.value(2).toDouble(), 0.0005);
            // The stored total has three decimals, the file's value two, half a cent up.
            EXPECT_EQ(std::llround(numeroSped(it->second[6]) * 100), std::llround(v.value(3).toDouble() * 100 + 1e-6));
            const auto s = semeado.find(produto);
            ASSERT_NE(s, semeado.end()) << "a product that controls no stock";
            if (std::find(std::begin(kProdutos), std::end(kProdutos), produto) == std::end(kProdutos)) {
                // Nobody moves it: the balance is the seeded one whenever it was read.
                EXPECT_NEAR(quantidade, s->second, 0.0005);
            } else {
                // Read while the others sold and bought it: some balance the day can have had.
                const auto [menor, maior] = faixaSped(produto, s->second);
                EXPECT_GE(quantidade, menor - 0.0005);
                EXPECT_LE(quantidade, maior + 0.0005);
            }
        }
        EXPECT_EQ(listados, com_estoque) << "the products with stock, each once";
        EXPECT_EQ(h010.size(), listados.size());
    }
}

}  // namespace zx::test::cenario
