#pragma once
// What the revenue and expense report tests share: cost centres and a chart of accounts whose
// codes and descriptions sort differently, entries written as the entry windows write them, and
// the printed lines each report must give, worked out here from those entries.

#include "app/udm.h"
#include "platform/db/statement.h"
#include "relatorio_financeiro_teste.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace zx::test {
namespace receitas_despesas_teste {

struct CentroCusto {
    int codigo;
    QString descricao;
};
struct Conta {
    QString codigo;  // as stored: blanks for the levels it does not fill
    QString descricao;
    bool analitica;
};

// One entry, revenue or expense; the person is the customer or the supplier.
struct Lancamento {
    int numero;
    QDate emissao;
    int pessoa;
    int centro;
    QString conta;
    double valor;
    QString descricao = QStringLiteral("LANCAMENTO");
    QString documento = QStringLiteral("DOC");
    int vendedor = 0;   // revenue
    int instrucao = 0;  // revenue
    int veiculo = 0;    // expense
    QString tipo{};     // expense; empty: none
    int empresa = 1;
};

// The codes sort one way, the descriptions another; two share a description, and stay two
// groups.
inline const std::vector<CentroCusto> kCentros = {{1, QStringLiteral("VENDAS")},
                                                  {2, QStringLiteral("ADMINISTRACAO")},
                                                  {3, QStringLiteral("LOGISTICA")},
                                                  {4, QStringLiteral("VENDAS")}};

inline const std::vector<Conta> kContas = {
    {QStringLiteral("01.  .  .  .   "), QStringLiteral("GRUPO UM"), false},
    {QStringLiteral("01.01.  .  .   "), QStringLiteral("SUBGRUPO UM UM"), false},
    {QStringLiteral("01.01.01.02.   "), QStringLiteral("NIVEL QUATRO"), false},
    {QStringLiteral("01.01.01.01.001"), QStringLiteral("SERVICOS PRESTADOS"), true},
    {QStringLiteral("01.01.01.02.001"), QStringLiteral("JUROS RECEBIDOS"), true},
    {QStringLiteral("01.01.01.02.002"), QStringLiteral("MULTAS RECEBIDAS"), true},
    {QStringLiteral("01.02.01.01.001"), QStringLiteral("ALUGUEIS"), true},
    {QStringLiteral("02.01.01.01.001"), QStringLiteral("OUTRAS CONTAS"), true},
};

inline QString descricaoCentro(int codigo) {
    for (const CentroCusto& c : kCentros) {
        if (c.codigo == codigo) {
            return c.descricao;
        }
    }
    return {};
}
inline QString descricaoConta(const QString& codigo) {
    for (const Conta& c : kContas) {
        if (c.codigo == codigo) {
            return c.descricao;
        }
    }
    return {};
}

// A filter of the windows: the box ticked, the fields typed, the filter band's line and the
// entries that pass; listed by code or by description.
struct CasoFiltro {
    const char* caixa;
    std::vector<std::pair<const char*, const char*>> digitados;
    QStringList banda;
    std::function<bool(const Lancamento&)> passa;
    bool numerica = false;
};

// A ticked filter left empty: "Filtrar" stops on its field with its message.
struct Recusa {
    const char* caixa;
    const char* campo;
    const char* mensagem;
};

// The figure after "T.O.T.A.L.  G.E.R.A.L. ==>" on a printout.
inline QString total_impresso(const QString& texto) {
    static const QRegularExpression geral(
        QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>\\s+(\\S+)"));
    return geral.match(texto).captured(1);
}

// The filter band's first line: its caption, then the label, the code and the value.
inline QRegularExpression banda_filtro(const QStringList& textos) {
    return linha_impressa(QStringList{QStringLiteral("Opções de Filtro ==>")} + textos, true);
}

// The entries of company 1 that pass, cost centre by cost centre and account by account in the
// order chosen: by code, or by description with the code after it.
using Grupos = std::map<QString, std::map<QString, std::vector<Lancamento>>>;
inline Grupos agrupa(const std::vector<Lancamento>& lancamentos, bool numerica,
                     const std::function<bool(const Lancamento&)>& passa) {
    Grupos g;
    for (const Lancamento& l : lancamentos) {
        if (l.empresa != 1 || (passa && !passa(l))) {
            continue;
        }
        const QString codigo = QString::number(l.centro).rightJustified(6, u'0');
        const QString centro = numerica ? codigo : descricaoCentro(l.centro) + u'|' + codigo;
        const QString conta = numerica ? l.conta : descricaoConta(l.conta) + u'|' + l.conta;
        auto& linhas = g[centro][conta];
        linhas.push_back(l);
        std::sort(linhas.begin(), linhas.end(),
                  [](const Lancamento& a, const Lancamento& b) { return a.numero < b.numero; });
    }
    return g;
}

inline double soma(const std::vector<Lancamento>& v) {
    double s = 0;
    for (const Lancamento& l : v) {
        s += l.valor;
    }
    return s;
}

// The page: each cost centre's header, its accounts and its footer with the sum; then the grand
// total. Detailed, an account prints its header, its entries and its footer, and the count
// of entries followed by `plural` stands before the grand total; in the summary it is one line
// with its sum, and no count is printed.
inline std::vector<QRegularExpression> impressao(const Grupos& grupos, bool detalhada,
                                                 const std::map<int, QString>& nomes = {},
                                                 const QString& plural = {}) {
    std::vector<QRegularExpression> esperado;
    int linhas = 0;
    double geral = 0;
    for (const auto& [kc, contas] : grupos) {
        const int centro = contas.begin()->second.front().centro;
        esperado.push_back(
            linha_impressa({QString::number(centro), descricaoCentro(centro)}, true));
        double total_centro = 0;
        for (const auto& [kp, itens] : contas) {
            const QString conta = itens.front().conta;
            total_centro += soma(itens);
            if (!detalhada) {
                esperado.push_back(
                    linha_impressa({conta, descricaoConta(conta), reais(soma(itens))}, true));
                continue;
            }
            esperado.push_back(linha_impressa({conta, descricaoConta(conta)}, true));
            for (const Lancamento& l : itens) {
                esperado.push_back(linha_impressa(
                    {QString::number(l.numero), l.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                     QString::number(l.pessoa), nomes.at(l.pessoa), l.descricao, l.documento,
                     reais(l.valor)},
                    true));
                ++linhas;
            }
            esperado.push_back(linha_impressa(
                {descricaoConta(conta) + QStringLiteral(" ==>"), reais(soma(itens))}, true));
        }
        esperado.push_back(linha_impressa(
            {descricaoCentro(centro) + QStringLiteral(" ==>"), reais(total_centro)}, true));
        geral += total_centro;
    }
    QStringList fim{QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(geral)};
    if (detalhada) {
        fim.prepend(plural);
        fim.prepend(QString::number(linhas));
    }
    esperado.push_back(linha_impressa(fim, true));
    return esperado;
}

inline double total_geral(const Grupos& grupos) {
    double t = 0;
    for (const auto& [kc, contas] : grupos) {
        for (const auto& [kp, itens] : contas) {
            t += soma(itens);
        }
    }
    return t;
}

class LancamentosTest : public RelatorioFinanceiroTest {
protected:
    void SetUp() override {
        RelatorioFinanceiroTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const CentroCusto& c : kCentros) {
            insere("INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :C, :D)",
                   {{"C", c.codigo}, {"D", c.descricao}});
        }
        for (const Conta& c : kContas) {
            insere(
                "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, :C, "
                ":D, :T)",
                {{"C", c.codigo},
                 {"D", c.descricao},
                 {"T", c.analitica ? QStringLiteral("Analítico") : QStringLiteral("Sintético")}});
        }
    }

    void insere(const std::string& sql,
                const std::vector<std::pair<const char*, db::Value>>& valores) {
        db::Statement st(banco(), sql);
        for (const auto& [nome, valor] : valores) {
            if (st.hasParam(nome)) {
                st.param(nome) = valor;
            }
        }
        st.execute();
    }
    // A person with the roles given as "TIPO_CLIENTE" -> "2" and the like.
    void pessoa(int codigo, const QString& nome,
                const std::vector<std::pair<std::string, db::Value>>& papeis) {
        std::string colunas = "CADASTRO, NOME";
        std::string valores = ":CADASTRO, :NOME";
        for (const auto& [coluna, valor] : papeis) {
            colunas += ", " + coluna;
            valores += ", :" + coluna;
        }
        db::Statement st(banco(),
                         "INSERT INTO CAD_PESSOA (" + colunas + ") VALUES (" + valores + ")");
        st.param("CADASTRO") = codigo;
        st.param("NOME") = nome;
        for (const auto& [coluna, valor] : papeis) {
            st.param(coluna) = valor;
        }
        st.execute();
    }

    // Entries written by `sql`, which names the values it takes among :EMP, :NUM, :EMI, :PES
    // (the customer or supplier), :VEN, :INS, :VEI, :CC, :PC, :DES, :DOC, :VAL and :TIP; a code
    // of 0 and an empty type are stored as none.
    void grava(const std::string& sql, const std::vector<Lancamento>& v) {
        const auto codigo = [](int c) { return c ? db::Value(c) : db::Value(); };
        for (const Lancamento& l : v) {
            insere(sql, {{"EMP", l.empresa},
                         {"NUM", l.numero},
                         {"EMI", l.emissao},
                         {"PES", l.pessoa},
                         {"VEN", codigo(l.vendedor)},
                         {"INS", codigo(l.instrucao)},
                         {"VEI", codigo(l.veiculo)},
                         {"CC", l.centro},
                         {"PC", l.conta},
                         {"DES", l.descricao},
                         {"DOC", l.documento},
                         {"VAL", l.valor},
                         {"TIP", l.tipo.isEmpty() ? db::Value() : db::Value(l.tipo)}});
        }
    }

    // Each case through the detailed window and the summary one (after "Limpar" and `prepara`):
    // the band's line, the pages the passing entries give, no count in the summary, and the
    // same grand total in both.
    void confere_filtros(const QString& detalhado, const QString& resumido,
                         const std::vector<CasoFiltro>& casos, const std::vector<Lancamento>& v,
                         const std::map<int, QString>& nomes, const QString& plural,
                         const std::function<void(Driver&)>& prepara = {}) {
        auto jd = criaTela(detalhado);
        auto jr = criaTela(resumido);
        Driver dd(jd.get());
        Driver dr(jr.get());
        for (const CasoFiltro& c : casos) {
            SCOPED_TRACE(c.digitados.front().second);
            const Grupos grupos = agrupa(v, c.numerica, c.passa);
            ASSERT_FALSE(grupos.empty());
            ASSERT_LT(total_geral(grupos), total_geral(agrupa(v, false, {})));
            QString totais[2];
            for (Driver* d : {&dd, &dr}) {
                const bool detalhada = d == &dd;
                d->clica(QStringLiteral("btnlimpar"));
                if (prepara) {
                    prepara(*d);
                }
                d->clica(c.numerica ? QStringLiteral("cbordem_numerica")
                                    : QStringLiteral("cbordem_alfabetica"));
                d->clica(QLatin1String(c.caixa));
                for (const auto& [campo, valor] : c.digitados) {
                    d->digita(QLatin1String(campo), QLatin1String(valor));
                }
                const QString texto = imprimeVideo(*d, QStringLiteral("btnfiltrar"));
                EXPECT_TRUE(mensagens().isEmpty());
                EXPECT_TRUE(texto.contains(banda_filtro(c.banda))) << texto.toStdString();
                confere(texto, impressao(grupos, detalhada, nomes, plural));
                if (!detalhada) {
                    EXPECT_FALSE(
                        texto.contains(QRegularExpression(QStringLiteral("\\d+\\s+") + plural)));
                }
                totais[detalhada ? 0 : 1] = total_impresso(texto);
            }
            EXPECT_EQ(totais[0], reais(total_geral(grupos)));
            EXPECT_EQ(totais[1], totais[0]);
        }
    }

    // Each refusal in turn, from "Limpar".
    static void confere_recusas(Driver& d, const std::vector<Recusa>& recusas) {
        for (const Recusa& r : recusas) {
            SCOPED_TRACE(r.caixa);
            d.clica(QStringLiteral("btnlimpar"));
            d.clica(QLatin1String(r.caixa));
            EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
            EXPECT_EQ(d.focado(), QLatin1String(r.campo));
        }
    }

    // Every expected line found, each after the one before.
    static void confere(const QString& texto, const std::vector<QRegularExpression>& esperado) {
        qsizetype de = 0;
        for (const QRegularExpression& re : esperado) {
            const auto m = re.match(texto, de);
            ASSERT_TRUE(m.hasMatch()) << re.pattern().toStdString() << "\n" << texto.toStdString();
            de = m.capturedEnd() - 1;
        }
    }
};

}  // namespace receitas_despesas_teste
}  // namespace zx::test
