#pragma once
// The check every CNAB 400 writer must pass with its own number: two numbers that fill the field
// and differ only in the leading digit reach the independent reader whole, and one digit more
// refuses the title by name with no file left behind.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/registros_lidos.h"

#include "bancos_bcn_teste.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace zx::test {

inline void confere_nosso_numero_inteiro(const char* banco, const char* variante, int largura) {
    const QString zeros(largura - 1, u'0');
    const QStringList nossos{QStringLiteral("1") + zeros.chopped(1) + QStringLiteral("7"),
                             QStringLiteral("2") + zeros.chopped(1) + QStringLiteral("7")};
    const auto ajusta = [variante](const QStringList& numeros) {
        return [variante, numeros](TgbTitulo& t, int i) {
            t.TipoLayout = QLatin1String(variante);
            t.NossoNumero = numeros.at(i);
            t.NumeroDocumento = QStringLiteral("NF %1").arg(1001 + i);
        };
    };
    const BcnArquivo a = bcn_remessa(banco, 2, ajusta(nossos));
    ASSERT_TRUE(a.gerou) << a.erro.toStdString();
    const SaidaPrograma lido = bcn_leitor(banco, a.caminho);
    ASSERT_EQ(lido.codigo, 0) << lido.erros.toStdString();
    const std::vector<QJsonObject> detalhes =
        registros_lidos(QJsonDocument::fromJson(lido.saida).object(), "detalhe");
    ASSERT_EQ(detalhes.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(campo_lido(detalhes[static_cast<std::size_t>(i)], "nosso_numero").trimmed(),
                  nossos[i]);
    }

    // One digit more than the field holds: the title is named and nothing is written.
    const QString longo = QStringLiteral("3") + QString(largura, u'0');
    const BcnArquivo recusado = bcn_remessa(banco, 2, ajusta({nossos[0], longo}));
    EXPECT_FALSE(recusado.gerou);
    EXPECT_FALSE(recusado.existe);
    EXPECT_TRUE(recusado.erro.startsWith(
        QStringLiteral(
            "Nosso número '%1' do título (documento NF 1002) não cabe nas %2 posições do arquivo "
            "remessa do banco %3")
            .arg(longo)
            .arg(largura)
            .arg(QLatin1String(banco))))
        << recusado.erro.toStdString();
}

}  // namespace zx::test
