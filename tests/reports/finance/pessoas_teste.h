#pragma once
// What the customer and supplier list tests share: the cities and states they are written in,
// the choices clicked as the user would, and the printout read back as lines in their order.

#include "platform/db/connection.h"
#include "support/janela_teste.h"

#include <QCheckBox>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zx::test::pessoas_teste {

struct Cidade {
    int codigo;
    const char* nome;
    const char* estado;
};
// By code and by name they sort differently.
inline const Cidade kCidades[] = {
    {99901, "ALFAVILLE", "SP"}, {99902, "BETANIA", "PR"}, {99903, "ABADIA", "SP"}};
// A city code with no row.
inline constexpr int kSemCidade = 99999;

inline const Cidade* cidade(int codigo) {
    for (const Cidade& c : kCidades) {
        if (c.codigo == codigo) {
            return &c;
        }
    }
    return nullptr;
}

// The two states and the cities.
inline void cidades(db::Connection& banco) {
    banco.execute(
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('SP', 'SAO "
        "PAULO') "
        "MATCHING (ESTADO)");
    banco.execute(
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('PR', "
        "'PARANA') "
        "MATCHING (ESTADO)");
    for (const Cidade& c : kCidades) {
        banco.execute("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (" +
                      std::to_string(c.codigo) + ", '" + c.nome + "', '" + c.estado + "')");
    }
}

// Ticks or unticks the box by clicking it, as the user would.
inline void marca(Driver& d, const char* caixa, bool marcado) {
    const QString nome = QString::fromLatin1(caixa);
    if (d.controle<QCheckBox>(nome)->isChecked() != marcado) {
        d.clica(nome);
    }
}

// The printout's lines, each with its blanks made one.
inline QStringList linhasImpressas(const QString& texto) {
    QStringList r;
    for (const QString& l : texto.split(u'\n')) {
        r << l.simplified();
    }
    return r;
}

// The report's title: what stands before the page number on its line.
inline QString titulo(const QStringList& impressas) {
    for (const QString& l : impressas) {
        const qsizetype pagina = l.indexOf(QStringLiteral(" Página..:"));
        if (pagina > 0) {
            return l.left(pagina);
        }
    }
    return {};
}

// One person's printed lines, with the code of its city.
struct LinhasPessoa {
    int cidade;  // 0: none
    QStringList linhas;
};

// What the printout must hold, in this order: grouped by city, each city's header (its code and
// name), its people and its count; then the report's count.
inline QStringList sequencia_impressa(const std::vector<LinhasPessoa>& pessoas, bool por_cidade,
                                      const QString& contagem) {
    QStringList r;
    std::optional<int> grupo;
    int noGrupo = 0;
    const auto fecha = [&] {
        if (grupo) {
            r << QStringLiteral("%1 %2").arg(noGrupo).arg(contagem);
        }
    };
    for (const LinhasPessoa& p : pessoas) {
        if (por_cidade && (!grupo || *grupo != p.cidade)) {
            fecha();
            grupo = p.cidade;
            noGrupo = 0;
            const Cidade* ci = cidade(p.cidade);
            const QString cabecalho = QStringLiteral("%1 %2")
                                          .arg(p.cidade ? QString::number(p.cidade) : QString(),
                                               ci ? QLatin1String(ci->nome) : QLatin1String())
                                          .trimmed();
            if (!cabecalho.isEmpty()) {
                r << cabecalho;
            }
        }
        ++noGrupo;
        r << p.linhas;
    }
    fecha();
    r << QStringLiteral("%1 %2").arg(pessoas.size()).arg(contagem);
    return r;
}

// Each expected line is printed, after the one before it.
inline void confere_sequencia(const QStringList& impressas, const QStringList& esperadas,
                              const QString& texto) {
    qsizetype anterior = -1;
    for (const QString& l : esperadas) {
        const qsizetype aqui = impressas.indexOf(l, anterior + 1);
        EXPECT_GT(aqui, anterior) << l.toStdString() << "\n" << texto.toStdString();
        anterior = std::max(anterior, aqui);
    }
}

}  // namespace zx::test::pessoas_teste
