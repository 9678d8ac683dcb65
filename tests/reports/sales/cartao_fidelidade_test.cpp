// The loyalty-card register through its window: which cards each choice lists, in which order
// and layout, the filters on the card holder's city, state, route and line of business, and the
// lookups that fill them. The cards and people are written here; the lines each printout must
// hold are worked out from them and looked for in the PDF of the preview.

#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"

#include <QCheckBox>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zx::test {
namespace cartao_fidelidade_teste {

const QString kTela = QStringLiteral("frmrel_cartao_fidelidade_cliente");

struct Cidade {
    int codigo;
    const char* nome;
    const char* estado;
};
const Cidade kCidades[] = {{99901, "ALFAVILLE", "SP"}, {99902, "BETANIA", "PR"}};

struct Pessoa {
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* tipo_cliente;
    const char* tipo_pessoa;
    int cidade;  // 0: none
    int rota;
    int ramo;
    const char* endereco;
    const char* bairro;
    const char* fone;
    const char* cnpj_cpf;
};
const Pessoa kPessoas[] = {
    {101, "ANA LIMA", "ZULU", "2", "Fisica", 99901, 5, 9, "RUA UM 10", "CENTRO", "1133330001", "111.111.111-11"},
    {102, "BRUNO COSTA", "YANKEE", "2", "Juridica", 99902, 6, 10, "RUA DOIS 20", "VILA NOVA", "4133330002",
     "22.222.222/0001-22"},
    {103, "CARLA DIAS", "XRAY", "2", "Fisica", 0, 5, 10, "RUA TRES 30", "JARDIM", "1133330003", "333.333.333-33"},
    {104, "DANIEL ELIAS", "WHISKY", "2", "Juridica", 99901, 6, 9, "RUA QUATRO 40", "CENTRO", "1133330004",
     "44.444.444/0001-44"},
    {105, "EDUARDO FORNECEDOR", "VICTOR", "1", "Fisica", 99901, 5, 9, "RUA CINCO 50", "CENTRO", "1133330005",
     "555.555.555-55"},
    {106, "FABIO GOMES", "UNIFORM", "2", "Fisica", 0, 6, 10, "RUA SEIS 60", "PORTO", "1133330006", "666.666.666-66"},
};

struct Cartao {
    int cliente;
    int numero;
    const char* inativo;
};
// A person with two cards, inactive cards and a card of someone who is no customer (a card
// always has its person: the table's foreign key sees to it).
const Cartao kCartoes[] = {{101, 1002, "Nao"}, {101, 1001, "Nao"}, {102, 1003, "Nao"}, {103, 1004, "Sim"},
                           {104, 1006, "Sim"}, {104, 1005, "Nao"}, {105, 1007, "Nao"},
                           {106, 1009, "Nao"}};

const Pessoa* pessoa(int codigo) {
    for (const Pessoa& p : kPessoas) {
        if (p.codigo == codigo) {
            return &p;
        }
    }
    return nullptr;
}
const Cidade* cidade(int codigo) {
    for (const Cidade& c : kCidades) {
        if (c.codigo == codigo) {
            return &c;
        }
    }
    return nullptr;
}

enum class Ordem { Cartao, Nome, Fantasia };

// What a run asks for; the defaults are those of "Limpar".
struct Escolha {
    bool ativos = true;
    bool inativos = false;
    bool fisica = true;
    bool juridica = true;
    Ordem ordem = Ordem::Nome;
    int cidade = 0;
    const char* estado = nullptr;
    int rota = 0;
    int ramo = 0;
};

// The cards the choice lists, in its order (ties by card number: the order leaves them free).
std::vector<Cartao> esperados(const Escolha& e) {
    std::vector<Cartao> r;
    for (const Cartao& c : kCartoes) {
        const Pessoa* p = pessoa(c.cliente);
        if (!p || QLatin1String(p->tipo_cliente) != QLatin1String("2")) {
            continue;
        }
        const bool ativo = QLatin1String(c.inativo) == QLatin1String("Nao");
        if (e.ativos != e.inativos && ativo != e.ativos) {
            continue;
        }
        const bool fisica = QLatin1String(p->tipo_pessoa) == QLatin1String("Fisica");
        if (e.fisica != e.juridica && fisica != e.fisica) {
            continue;
        }
        const Cidade* ci = cidade(p->cidade);
        if ((e.cidade && p->cidade != e.cidade) || (e.estado && (!ci || QLatin1String(ci->estado) != QLatin1String(e.estado))) ||
            (e.rota && p->rota != e.rota) || (e.ramo && p->ramo != e.ramo)) {
            continue;
        }
        r.push_back(c);
    }
    const auto chave = [&e](const Cartao& c) {
        const Pessoa* p = pessoa(c.cliente);
        return e.ordem == Ordem::Cartao ? QString() : QString::fromLatin1(e.ordem == Ordem::Nome ? p->nome : p->fantasia);
    };
    std::sort(r.begin(), r.end(), [&chave](const Cartao& a, const Cartao& b) {
        return std::pair(chave(a), a.numero) < std::pair(chave(b), b.numero);
    });
    return r;
}

// The short line of a card, as pdftotext shows it with the blanks between columns made one.
QString linhaCartao(const Cartao& c) {
    const Pessoa* p = pessoa(c.cliente);
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(c.numero)
        .arg(p->codigo)
        .arg(QString::fromLatin1(p->nome), QString::fromLatin1(p->fantasia), QString::fromLatin1(p->cnpj_cpf),
             QString::fromLatin1(p->fone));
}

// The printout's lines, each with its blanks made one.
QStringList linhasImpressas(const QString& texto) {
    QStringList r;
    for (const QString& l : texto.split(u'\n')) {
        r << l.simplified();
    }
    return r;
}

// The detail lines of the printout that are card lines, in the order printed.
QStringList cartoesImpressos(const QStringList& impressas) {
    QStringList todas;
    for (const Cartao& c : kCartoes) {
        if (pessoa(c.cliente)) {
            todas << linhaCartao(c);
        }
    }
    QStringList r;
    for (const QString& l : impressas) {
        if (todas.contains(l)) {
            r << l;
        }
    }
    return r;
}

// What orders the printed card lines: the card number itself, or its holder's name or trade name.
QStringList chaves(const QStringList& linhas, Ordem ordem) {
    QStringList r;
    for (const QString& l : linhas) {
        for (const Cartao& c : kCartoes) {
            const Pessoa* p = pessoa(c.cliente);
            if (p && linhaCartao(c) == l) {
                r << (ordem == Ordem::Cartao ? QString::number(c.numero)
                      : ordem == Ordem::Nome ? QString::fromLatin1(p->nome)
                                             : QString::fromLatin1(p->fantasia));
            }
        }
    }
    return r;
}

class CartaoFidelidadeTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('SP', 'SAO PAULO') "
                "MATCHING (ESTADO)");
        executa("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) VALUES ('PR', 'PARANA') "
                "MATCHING (ESTADO)");
        for (const Cidade& c : kCidades) {
            executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (" + std::to_string(c.codigo) + ", '" +
                    c.nome + "', '" + c.estado + "')");
        }
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'ROTA NORTE')");
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (6, 'ROTA SUL')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (9, 'MERCADOS')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (10, 'PADARIAS')");
        for (const Pessoa& p : kPessoas) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, TIPO_CLIENTE, TIPO_PESSOA, CIDADE, "
                             "CLI_ROTA, CLI_RAMO_ATIVIDADE, ENDERECO, BAIRRO, FONE_01, CNPJ_CPF) "
                             "VALUES (:C, :N, :F, :TC, :TP, :CI, :R, :RA, :E, :B, :FO, :CP)");
            st.param("C") = p.codigo;
            st.param("N") = QString::fromLatin1(p.nome);
            st.param("F") = QString::fromLatin1(p.fantasia);
            st.param("TC") = QString::fromLatin1(p.tipo_cliente);
            st.param("TP") = QString::fromLatin1(p.tipo_pessoa);
            st.param("CI") = p.cidade ? db::Value(p.cidade) : db::Value();
            st.param("R") = p.rota;
            st.param("RA") = p.ramo;
            st.param("E") = QString::fromLatin1(p.endereco);
            st.param("B") = QString::fromLatin1(p.bairro);
            st.param("FO") = QString::fromLatin1(p.fone);
            st.param("CP") = QString::fromLatin1(p.cnpj_cpf);
            st.execute();
        }
        for (const Cartao& c : kCartoes) {
            db::Statement st(banco(), "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, NUMERO_CARTAO_FIDELIDADE, "
                                      "INATIVO) VALUES (:C, :N, :I)");
            st.param("C") = c.cliente;
            st.param("N") = c.numero;
            st.param("I") = QString::fromLatin1(c.inativo);
            st.execute();
        }
    }

    std::unique_ptr<QDialog> abre() { return criaTela(kTela); }

    // Ticks or unticks the box by clicking it, as the user would.
    static void marca(Driver& d, const char* caixa, bool marcado) {
        const QString nome = QString::fromLatin1(caixa);
        if (d.controle<QCheckBox>(nome)->isChecked() != marcado) {
            d.clica(nome);
        }
    }

    // Puts the window in the choice's state, from "Limpar".
    static void escolhe(Driver& d, const Escolha& e) {
        d.clica(QStringLiteral("btnlimpar"));
        marca(d, "cblistar_cartao_ativo", e.ativos);
        marca(d, "cblistar_cartao_inativo", e.inativos);
        marca(d, "cblistar_pessoa_fisica", e.fisica);
        marca(d, "cblistar_pessoa_juridica", e.juridica);
        marca(d, "cbordenar_cartao", e.ordem == Ordem::Cartao);
        marca(d, "cbordenar_fantasia", e.ordem == Ordem::Fantasia);
        marca(d, "cbordenar_nome", e.ordem == Ordem::Nome);
        const auto codigo = [&d](const char* chave, const QString& valor) {
            d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
            d.digita(QStringLiteral("edt") + QLatin1String(chave), valor);
            d.tecla(Qt::Key_Tab);
        };
        if (e.cidade) {
            codigo("cidade", QString::number(e.cidade));
        }
        if (e.estado) {
            codigo("estado", QString::fromLatin1(e.estado));
        }
        if (e.rota) {
            codigo("rota", QString::number(e.rota));
        }
        if (e.ramo) {
            codigo("ramo_atividade", QString::number(e.ramo));
        }
    }
};

// Each choice of status, person type, order and code filters lists the cards of the customers
// it names, in its order, under its title, with the person-type marks and the filter lines in
// the band, and counts them.
TEST_F(CartaoFidelidadeTest, EachChoiceListsItsCardsInItsOrderUnderItsTitle) {
    const QString ativos = QStringLiteral("Relatório do Cartão Fidelidade (Ativos) dos Clientes");
    const QString inativos = QStringLiteral("Relatório do Cartão Fidelidade (Inativos) dos Clientes");
    const QString todos = QStringLiteral("Relatório do Cartão Fidelidade dos Clientes");
    const QString ambos = QStringLiteral("Clientes ==> ( X ) Pessoa Física ( X ) Pessoa Jurídica");
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString titulo;
        QString tipos;
        QStringList faixa{};  // the band's code lines
    };
    const Caso casos[] = {
        {"defaults", {}, ativos, ambos},
        {"both statuses", {.inativos = true}, todos, ambos},
        {"neither status", {.ativos = false}, todos, ambos},
        {"inactive only", {.ativos = false, .inativos = true}, inativos, ambos},
        {"neither person type", {.fisica = false, .juridica = false}, ativos, ambos},
        {"natural persons", {.juridica = false},
         ativos, QStringLiteral("Clientes ==> ( X ) Pessoa Física ( ) Pessoa Jurídica")},
        {"legal persons", {.inativos = true, .fisica = false},
         todos, QStringLiteral("Clientes ==> ( ) Pessoa Física ( X ) Pessoa Jurídica")},
        {"card order", {.inativos = true, .ordem = Ordem::Cartao}, todos, ambos},
        {"trade-name order", {.inativos = true, .ordem = Ordem::Fantasia}, todos, ambos},
        {"city", {.inativos = true, .cidade = 99901}, todos, ambos, {QStringLiteral("Cidade ==> 99901 - ALFAVILLE")}},
        {"state", {.inativos = true, .estado = "PR"}, todos, ambos, {QStringLiteral("Estado ==> PR - PARANA")}},
        {"route and line of business", {.inativos = true, .rota = 6, .ramo = 9}, todos, ambos,
         {QStringLiteral("Rota ==> 6 - ROTA SUL"), QStringLiteral("Ramo Atividade ==> 9 - MERCADOS")}},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(d, c.escolha);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        const QStringList impressas = linhasImpressas(texto);
        QStringList esperadas;
        for (const Cartao& cartao : esperados(c.escolha)) {
            esperadas << linhaCartao(cartao);
        }
        ASSERT_FALSE(esperadas.isEmpty());
        // The order decides between customers; one customer's cards may come either way.
        QStringList impressos = cartoesImpressos(impressas);
        EXPECT_EQ(chaves(impressos, c.escolha.ordem), chaves(esperadas, c.escolha.ordem)) << texto.toStdString();
        impressos.sort();
        esperadas.sort();
        EXPECT_EQ(impressos, esperadas);
        const QString corrido = texto.simplified();
        for (const QString& t : {ativos, inativos, todos}) {
            EXPECT_EQ(corrido.contains(t), t == c.titulo) << t.toStdString();
        }
        EXPECT_TRUE(corrido.contains(c.tipos)) << texto.toStdString();
        for (const QString& f : c.faixa) {
            EXPECT_TRUE(corrido.contains(f)) << f.toStdString();
        }
        EXPECT_TRUE(impressas.contains(QStringLiteral("%1 Registros").arg(esperadas.size())));
        EXPECT_TRUE(impressas.contains(
            QStringLiteral("Nº Cartão Cadastro Razão Social / Nome do Cliente Fantasia / Sobrenome Cnpj / Cpf Fone 01")));
        EXPECT_FALSE(texto.contains(QStringLiteral("EDUARDO")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Endereço")));
    }
}

// Grouped by city: a group per city, customers without one first under an empty header, each
// with its own count, and the report's count of every line; with the full address each card
// gets its address, neighbourhood and city under it.
TEST_F(CartaoFidelidadeTest, CityGroupsAndTheFullAddressLayouts) {
    auto j = abre();
    Driver d(j.get());
    Escolha e;
    e.inativos = true;
    const std::vector<Cartao> cartoes = esperados(e);
    // By city name, none first; inside, by customer name.
    std::map<QString, std::vector<Cartao>> porCidade;
    for (const Cartao& c : cartoes) {
        const Cidade* ci = cidade(pessoa(c.cliente)->cidade);
        porCidade[ci ? QString::fromLatin1(ci->nome) : QString()].push_back(c);
    }
    for (const bool endereco : {false, true}) {
        SCOPED_TRACE(endereco ? "full address" : "short");
        escolhe(d, e);
        d.clica(QStringLiteral("cbagrupar_cidade"));
        EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
        marca(d, "cblistar_endereco_completo", endereco);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        const QStringList impressas = linhasImpressas(texto);
        QStringList esperadas;
        QStringList contagens;
        qsizetype anterior = -1;
        for (const auto& [nome, doGrupo] : porCidade) {
            if (!nome.isEmpty()) {
                const Cidade* ci = cidade(pessoa(doGrupo.front().cliente)->cidade);
                const qsizetype cabecalho = impressas.indexOf(QStringLiteral("%1 %2").arg(ci->codigo).arg(nome));
                EXPECT_GT(cabecalho, anterior) << nome.toStdString();
                anterior = cabecalho;
            }
            for (const Cartao& c : doGrupo) {
                esperadas << linhaCartao(c);
                const qsizetype linha = impressas.indexOf(linhaCartao(c));
                EXPECT_GT(linha, anterior) << linhaCartao(c).toStdString();
                anterior = linha;
                if (endereco) {
                    const Pessoa* p = pessoa(c.cliente);
                    const Cidade* ci = cidade(p->cidade);
                    EXPECT_EQ(impressas.value(linha + 1),
                              (QStringLiteral("%1 %2 ").arg(QLatin1String(p->endereco), QLatin1String(p->bairro)) +
                               (ci ? QLatin1String(ci->nome) : QLatin1String()))
                                  .trimmed());
                }
            }
            const QString contagem = QStringLiteral("%1 Registros").arg(doGrupo.size());
            const qsizetype rodape = impressas.indexOf(contagem, anterior);
            EXPECT_GT(rodape, anterior) << contagem.toStdString();
            anterior = rodape;
            contagens << contagem;
        }
        EXPECT_EQ(cartoesImpressos(impressas), esperadas);
        EXPECT_GT(impressas.indexOf(QStringLiteral("%1 Registros").arg(cartoes.size()), anterior + 1), anterior);
        EXPECT_EQ(impressas.contains(QStringLiteral("Endereço Bairro Cidade")), endereco) << texto.toStdString();
    }
    // The short layout without groups, with the address.
    escolhe(d, e);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    const QStringList impressas = linhasImpressas(texto);
    EXPECT_TRUE(impressas.contains(QStringLiteral("Endereço Bairro Cidade")));
    EXPECT_TRUE(impressas.contains(QStringLiteral("RUA UM 10 CENTRO ALFAVILLE")));
    EXPECT_FALSE(impressas.contains(QStringLiteral("99901 ALFAVILLE")));
}

// "Limpar" keeps the full address; city and state exclude each other; a missing code is
// refused with its message; the state lookup's answer counts only when it is a state; a state
// can hold two letters and goes to the statement as a parameter.
TEST_F(CartaoFidelidadeTest, FiltersLookupsAndTheirRefusals) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_cidade"));
    d.clica(QStringLiteral("cblistar_endereco_completo"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_endereco_completo"))->isChecked());

    d.clica(QStringLiteral("cbfiltrar_cidade"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcidade"));
    d.clica(QStringLiteral("cbfiltrar_estado"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_cidade"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcidade")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtestado"));
    d.clica(QStringLiteral("cbfiltrar_cidade"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_estado"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtestado")));
    d.clica(QStringLiteral("cbfiltrar_cidade"));

    struct Recusa {
        const char* chave;
        const char* mensagem;
    };
    const Recusa recusas[] = {{"cidade", "Cidade"}, {"estado", "Estado"}, {"rota", "Rota do Cliente"},
                              {"ramo_atividade", "Ramo de Atividade do Cliente"}};
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.chave);
        const QString chave = QString::fromLatin1(r.chave);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        d.digita(QStringLiteral("edt") + chave, QStringLiteral("77"));
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem) +
                                           QStringLiteral(" não Informado. Preencha o Campo para Continuar...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edt") + chave);
    }

    // The state lookup, by its button or F4: a state answered fills both fields; a longer
    // text or none leaves them; a state unknown empties them.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_estado"));
    struct Consulta {
        const char* resposta;
        bool tecla;  // F4 on the field rather than the button
        const char* estado;
        const char* nome;
    };
    const Consulta consultas[] = {{"PR", false, "PR", "PARANA"},     {"SPX", false, "PR", "PARANA"},
                                  {"", true, "PR", "PARANA"},        {"SP", true, "SP", "SAO PAULO"},
                                  {"PARANA", false, "SP", "SAO PAULO"}, {"XX", true, "", ""}};
    QString enviado = QString();
    for (const Consulta& c : consultas) {
        SCOPED_TRACE(c.resposta);
        TelaSubstituta consulta(QStringLiteral("frmcons_aliquota_icms_estado"), 0, QString::fromLatin1(c.resposta));
        if (c.tecla) {
            d.foca(QStringLiteral("edtestado"));
            d.tecla(Qt::Key_F4);
        } else {
            d.clica(QStringLiteral("sbestado"));
        }
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, enviado);
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Relatório do Cartão Fidelidade dos Clientes"));
        EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QString::fromLatin1(c.estado));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_estado")), QString::fromLatin1(c.nome));
        enviado = QString::fromLatin1(c.nome);
    }

    // A state holds its two letters and goes to the statement bound: what is typed past them
    // never reaches the field, nor the condition.
    d.digita(QStringLiteral("edtestado"), QStringLiteral("pr' OR '1'='1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QStringLiteral("PR"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_estado")), QStringLiteral("PARANA"));
    d.clica(QStringLiteral("cblistar_cartao_inativo"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    Escolha e;
    e.inativos = true;
    e.estado = "PR";
    QStringList esperadas;
    for (const Cartao& c : esperados(e)) {
        esperadas << linhaCartao(c);
    }
    EXPECT_EQ(cartoesImpressos(linhasImpressas(texto)), esperadas);
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Estado ==> PR - PARANA")));
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("CI.ESTADO = :ESTADO")));
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("'PR'")));
    EXPECT_FALSE(filtro_relatorio.contains(QStringLiteral("'1'")));
}

}  // namespace cartao_fidelidade_teste
}  // namespace zx::test
