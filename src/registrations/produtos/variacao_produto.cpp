// The variation group of a product (the "lista de cores"): the products that are variants of
// one another, each in at most one group of the company.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "registrations/produtos/grades_produto_interno.h"
#include "platform/ui/grade_itens.h"

#include <QTableView>

#include <limits>

namespace zx::produtos {
namespace {

// Correlated on the alias P: a query that embeds it must name CAD_PRODUTO P. The barcode with the
// lowest SEQ wins, and a product without barcodes yields null.
const char* const kPrimeiraBarra =
    "(SELECT FIRST 1 CB.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA CB WHERE CB.EMPRESA = P.EMPRESA AND "
    "CB.PRODUTO = P.CADASTRO ORDER BY CB.SEQ)";

// A product as a row of the list takes it; `barra` is the barcode it was found by or, when found
// by code, its first one.
struct Membro {
    int codigo = 0;
    QString descricao, unidade, referencia, barra;
    bool inativo = false;
};

// Both queries return the same six columns in the same order, so one reading serves the two kinds
// of key.
std::optional<Membro> le_membro(bool por_barra, const db::Value& chave) {
    const std::string sql =
        por_barra ? "SELECT FIRST 1 P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.INATIVO, I.CODIGO_BARRA FROM "
                    "CAD_IT_PRODUTO_CODIGO_BARRA I LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
                    "P.CADASTRO = I.PRODUTO WHERE I.EMPRESA = :P AND I.CODIGO_BARRA = :P2"
                  : std::string("SELECT P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.INATIVO, ") + kPrimeiraBarra +
                        " FROM CAD_PRODUTO P WHERE P.EMPRESA = :P AND P.CADASTRO = :P2";
    const auto r = le_primeira(sql, {db::Value(empresa_atual), chave}, 6);
    // The outer join can return a barcode whose product is gone, with P's columns null; the code
    // then reads as 0 and counts as not found.
    if (r.empty() || r[0].asInteger() <= 0) {
        return std::nullopt;
    }
    // Follows the order of Membro's fields, not the query's: the barcode (5) comes before the
    // inactive flag (4).
    return Membro{r[0].asInteger(), r[1].asString(), r[2].asString(), r[3].asString(), r[5].asString(),
                  r[4].asString() == QLatin1String("2")};
}

// The saved group of a product (0: none).
int grupo_do_produto(int produto) {
    const auto r = le_primeira("SELECT FIRST 1 CADASTRO FROM CAD_IT_PRODUTO_VARIACAO WHERE EMPRESA = :P AND PRODUTO = :P2",
                               {db::Value(empresa_atual), db::Value(produto)}, 1);
    return r.empty() ? 0 : r[0].asInteger();
}

// Callers go on without a return after this, so recusa_linha must leave by throwing.
[[noreturn]] void ja_na_lista(const QString& descricao) {
    recusa_linha(QString::fromUtf8("O Produto Selecionado ") + descricao +
                 QString::fromUtf8(" já se encontra cadastrado na lista de cores. Verifique..."));
}

// The barcode comes apart from the member because callers differ: the typed text, the first
// barcode or the product's code.
void define(db::ClientDataSet& ds, const Membro& m, const QString& barra) {
    ds.fieldByName("PRODUTO").setValue(db::Value(m.codigo));
    ds.fieldByName("DESCRICAO").setAsString(m.descricao);
    ds.fieldByName("UNIDADE").setAsString(m.unidade);
    ds.fieldByName("REFERENCIA").setAsString(m.referencia);
    ds.fieldByName("CODIGO_BARRA").setAsString(barra);
}

// CADASTRO is left alone, so the emptied row still belongs to its group.
void limpa_membro(db::ClientDataSet& ds) {
    for (const char* c : {"PRODUTO", "CODIGO_BARRA", "DESCRICAO", "UNIDADE", "REFERENCIA"}) {
        ds.fieldByName(c).clear();
    }
}

// The product in the window, as a member: its own fields and its first barcode in the grid.
Membro o_proprio(GradesProduto::Estado& e) {
    // Read from the window and not from the database, as the product may be new or have unsaved
    // changes.
    Membro m;
    m.codigo = e.regras.codigo().asInteger();
    m.descricao = e.regras.descricao();
    if (e.regras.campo) {
        m.unidade = e.regras.campo("UNIDADE").asString();
        m.referencia = e.regras.campo("REFERENCIA").asString();
    }
    // A cloned cursor shares the rows but has its own position, so going to the first barcode does
    // not move the barcode grid.
    db::ClientDataSet barras;
    barras.cloneCursor(e.grade("CAD_IT_PRODUTO_CODIGO_BARRA").cds);
    barras.first();
    if (!barras.isEmpty()) {
        m.barra = barras.fieldByName("CODIGO_BARRA").asString();
    }
    return m;
}

// A typed code (the barcode column keeps what was typed when `barra` is given).
void por_codigo(GradesProduto::Estado& e, db::ClientDataSet& ds, long long n, const QString* barra) {
    // The window's own product is settled before any lookup by code, since while new it has no row
    // in CAD_PRODUTO to be found.
    if (n == e.regras.codigo().asInt64()) {
        if (grupo_do_produto(static_cast<int>(n)) > 0) {
            ja_na_lista(e.regras.descricao());
        }
        const Membro m = o_proprio(e);
        // Remembered so that `aplicando` can recognise this row if the product is saved under
        // another code.
        e.proprio_variacao = n;
        define(ds, m, m.barra);
        return;
    }
    // For example, 4294967297 cut to 32 bits would become 1 and bring in product 1.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        return;  // no product has such a code; cut to an integer it would name another one
    }
    const int grupo = grupo_do_produto(static_cast<int>(n));
    const auto m = le_membro(false, db::Value(static_cast<int>(n)));
    if (grupo > 0) {
        ja_na_lista(m ? m->descricao : QString());
    }
    if (!m) {
        return;
    }
    if (m->inativo) {
        recusa_linha(QStringLiteral("O Produto ") + m->descricao + QString::fromUtf8(" Encontra-se Inativo. Verifique..."));
    }
    // The typed text comes first, then the first barcode, then the code: product 57 without
    // barcodes, typed in the PRODUTO column, gets "57".
    define(ds, *m, barra ? *barra : (m->barra.isEmpty() ? QString::number(m->codigo) : m->barra));
}

}  // namespace

// A new group's number comes from the company's generator, moved past any group already there.
int novo_grupo_variacao() {
    const QString gerador = nome_gerador_tabela(dm->Firebird, QStringLiteral("CAD_IT_PRODUTO_VARIACAO"));
    const int n = static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("CAD_IT_PRODUTO_VARIACAO")));
    const auto r = le_primeira("SELECT MAX(CADASTRO) FROM CAD_IT_PRODUTO_VARIACAO WHERE EMPRESA = :P",
                               db::Value(empresa_atual), 1);
    // MAX over no rows still returns one row, holding null, which counts as 0.
    const int maior = r.empty() || r[0].isNull() ? 0 : r[0].asInteger();
    if (n > maior) {
        return n;
    }
    // Moves the generator by the distance missing: with n = 12 and a highest group of 40 the step
    // is 29, giving 41. RDB$DATABASE has a single row, so GEN_ID runs once.
    db::Statement st(dm->Firebird, "SELECT GEN_ID(" + gerador.toStdString() + ", " + std::to_string(maior - n + 1) +
                                       ") FROM RDB$DATABASE");
    st.execute();
    st.next();
    const int v = st.field(0).asInteger();
    st.close();
    return v;
}

void monta_variacao(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    const QString tipo = e.sw("TIPO_CODIGO_BARRAS");
    const bool grade = tipo == QLatin1String("Grade");
    const bool barras = grade || tipo == QLatin1String("Simples");
    g.pagina = GradesProduto::Pagina::Variacao;
    g.nome = "dbproduto_variacao";
    g.seq = nullptr;
    // The inner select finds the group that holds the product and the outer one brings its whole
    // membership, the product included. If 7 shares a group with 9 and 12, opening 7 shows three
    // rows; a product in no group shows none.
    g.sql = std::string("SELECT I.EMPRESA, I.CADASTRO, I.PRODUTO, P.DESCRICAO, P.REFERENCIA, P.UNIDADE, ") +
            kPrimeiraBarra +
            " AS CODIGO_BARRA FROM CAD_IT_PRODUTO_VARIACAO I LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA "
            "AND P.CADASTRO = I.PRODUTO WHERE I.EMPRESA = :EMPRESA AND I.CADASTRO IN (SELECT V.CADASTRO FROM "
            "CAD_IT_PRODUTO_VARIACAO V WHERE V.EMPRESA = I.EMPRESA AND V.PRODUTO = :PRODUTO) ORDER BY I.PRODUTO";
    // Position matters: `salto`, `saiComEnter` and `colunaF4` take column 0 as the one typed in
    // and 1 to 3 as filled from the product.
    g.colunas = {barras ? ui::ColunaGrade{"CODIGO_BARRA", QString::fromUtf8("Código Barra")}
                        : ui::ColunaGrade{"PRODUTO", QStringLiteral("Produto")},
                 {"DESCRICAO", QString::fromUtf8("Descrição do Produto"), {}, true},
                 {"UNIDADE", QStringLiteral("UN"), {}, true},
                 {"REFERENCIA", QString::fromUtf8("Referência"), {}, true}};
    // The number is drawn at the first new row of a product without a group and kept in the state,
    // so later rows join the same group.
    g.novaLinha = [&e](db::ClientDataSet& ds) {
        if (e.grupo_variacao == 0) {
            e.grupo_variacao = novo_grupo_variacao();
        }
        ds.fieldByName("CADASTRO").setValue(db::Value(e.grupo_variacao));
    };
    // juntaVariacaoDe runs this again after reopening the dataset, so that the handlers are on its
    // fields.
    g.ganchos = [&e, &g] {
        g.cds.fieldByName("PRODUTO").onSetText = [&e, &g](db::Field&, const QString& s) {
            por_codigo(e, g.cds, inteiro_digitado(s), nullptr);
        };
        // The text is tried as the window's own code, then as a barcode, then as a product code. A
        // number that is both another product's barcode and a code therefore brings the barcode's
        // product, if active.
        g.cds.fieldByName("CODIGO_BARRA").onSetText = [&e, &g](db::Field&, const QString& s) {
            auto& ds = g.cds;
            bool inteiro = false;
            // Fails on letters and on numbers too long for 64 bits; such text is looked up as a
            // barcode alone.
            const long long n = s.trimmed().toLongLong(&inteiro);
            if (inteiro && n == e.regras.codigo().asInt64()) {
                por_codigo(e, ds, n, nullptr);
                return;
            }
            const auto m = le_membro(true, db::Value(s));
            if (m && grupo_do_produto(m->codigo) > 0) {
                ja_na_lista(m->descricao);
            }
            // An inactive match is not taken here: digits go on to be tried as a code, other text
            // leaves the row as it was.
            if (m && !m->inativo) {
                define(ds, *m, s);
                return;
            }
            if (inteiro) {
                por_codigo(e, ds, n, &s);
            }
        };
    };
    g.vazia = [](db::ClientDataSet& ds) { return ds.fieldByName("DESCRICAO").asString().trimmed().isEmpty(); };
    // The product itself, new, is a member under the code it takes.
    g.aplicando = [&e](db::Value& novo, db::DeltaRecord& delta) {
        // `novo` is the code the product takes on saving; without one, or for rows not being
        // inserted, there is nothing to replace.
        if (delta.kind() != db::UpdateKind::Insert || novo.isNull()) {
            return;
        }
        // If the row was typed as 120 and the product is saved as 123, the row is written with
        // 123. Zero means the product was not put in the list here.
        if (e.proprio_variacao > 0 && delta.newValue("PRODUTO").asInt64() == e.proprio_variacao) {
            delta.setNewValue("PRODUTO", novo);
        }
    };
    g.pergunta = [](db::ClientDataSet& ds) {
        return QString::fromUtf8("Desejas Realmente Excluir ") + ds.fieldByName("DESCRICAO").asString() +
               QString::fromUtf8(" da Lista de Variações do Produto ?");
    };
    // Enter on the blank code of the last row ends the typing and moves on to the technical
    // specification grid.
    g.saiComEnter = [&g] { return coluna_atual(g) == 0 && na_ultima_linha(g) && g.cds.fieldByName("PRODUTO").isNull(); };
    g.destinoEnter = [&e] { e.grade("CAD_IT_PRODUTO_ESPECIF_TECNICA").view->setFocus(); };
    // The columns after the first are filled by the lookup, so moving into one finishes the row:
    // it is posted if pending, and typing resumes at column 0 of a new one.
    g.salto = [&g](int coluna) {
        if (coluna >= 1 && coluna <= 3) {
            if (g.cds.state() != db::ClientDataSet::State::Browse) {
                g.cds.post();
            }
            g.grade->novaLinha();
            return 0;
        }
        return coluna;
    };
    g.colunaF4 = 0;
    // Talks to the lookup window through globals: the description goes in by texto_retorno, and
    // codigo_retorno is zeroed first so that 0 afterwards means nothing was chosen.
    g.f4 = [&e, &g, grade] {
        auto& ds = g.cds;
        texto_retorno = ds.fieldByName("DESCRICAO").asString();
        codigo_retorno = 0;
        descricao_produto_pesquisa.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), e.janela);
        if (codigo_retorno == 0) {
            return;
        }
        // Checked before `edita`, so a refused choice leaves the row untouched.
        if (grupo_do_produto(codigo_retorno) > 0) {
            ja_na_lista(texto_auxiliar_produto_2);
        }
        edita(ds);
        // Under "Grade" the text handed back is read as a barcode; otherwise the chosen code is
        // used.
        const auto m = grade ? le_membro(true, db::Value(texto_retorno)) : le_membro(false, db::Value(codigo_retorno));
        if (!m || (grade && m->inativo)) {
            limpa_membro(ds);
            return;
        }
        define(ds, *m, m->barra);
    };
}

// Puts the window's product in the group of `origem`: the grid is reloaded with that group and the
// product is appended as one more member, to be saved with the rest.
void GradesProduto::juntaVariacaoDe(const db::Value& origem) {
    Estado& e = *e_;
    auto& g = e.grade("CAD_IT_PRODUTO_VARIACAO");
    auto& ds = g.cds;
    ds.close();
    g.provider->param("EMPRESA") = db::Value(empresa_atual);
    g.provider->param("PRODUTO") = origem;
    ds.open();
    if (g.ganchos) {
        g.ganchos();
    }
    ds.first();
    // Zero when `origem` has no group; nothing is appended then, and the next new row draws a
    // number.
    e.grupo_variacao = ds.isEmpty() ? 0 : ds.fieldByName("CADASTRO").asInteger();
    if (e.grupo_variacao > 0 && !ds.fieldByName("DESCRICAO").asString().trimmed().isEmpty()) {
        Membro m = o_proprio(e);
        m.barra = QString::number(m.codigo);
        ds.append();
        // Set by hand because this row is appended directly, without going through `novaLinha`.
        ds.fieldByName("CADASTRO").setValue(db::Value(e.grupo_variacao));
        define(ds, m, m.barra);
        ds.post();
        // Saved under another code, the row follows the code the product takes.
        e.proprio_variacao = m.codigo;
    }
    // The dataset was reopened and changed beneath the view, so its model has to read the rows
    // again.
    g.modelo->recarrega();
}

}  // namespace zx::produtos
