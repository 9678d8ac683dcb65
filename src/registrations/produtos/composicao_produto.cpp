// The composition of a product: its components, each read by code or barcode, with the
// quantity that goes into one unit.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/numero_editado.h"
#include "registrations/produtos/grades_produto_interno.h"

#include <QLineEdit>
#include <QTableView>
#include <QWidget>

namespace zx::produtos {
namespace {

// Sets up one grid of the product window with its SQL, columns and hooks. A typed entry, the F4
// lookup and the post each go through componente(), whose two queries return the same five columns
// in the same order, so preenche() can copy a row from either. The setting TIPO_CODIGO_BARRAS is
// read once, while the grid is set up, and decides which query applies and which field is column
// 0. Several hooks hold references to e and g, so both must stay in place for as long as the hooks
// can run.
const char* const kPorCodigo =
    "SELECT FIRST 1 P.CADASTRO, P.DESCRICAO, P.UNIDADE, I.CODIGO_BARRA, "
    "COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) FROM CAD_PRODUTO P LEFT OUTER JOIN "
    "CAD_IT_PRODUTO_CODIGO_BARRA I ON I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO WHERE P.EMPRESA = :P AND "
    "P.CADASTRO = :P2";
const char* const kPorBarra =
    "SELECT FIRST 1 I.PRODUTO, PR.DESCRICAO, PR.UNIDADE, I.CODIGO_BARRA, "
    "COALESCE(PR.ESTOQUE, 0) - COALESCE(PR.ESTOQUE_EMPENHADO, 0) FROM CAD_IT_PRODUTO_CODIGO_BARRA I LEFT OUTER JOIN "
    "CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO WHERE I.EMPRESA = :P AND "
    "I.CODIGO_BARRA = :P2";

// The component read, found when a code above zero comes back.
std::vector<db::Value> componente(const char* sql, const db::Value& chave) {
    auto r = le_primeira(sql, {db::Value(empresa_atual), chave}, 5);
    // A row whose product code is zero or less counts as not found, so callers test for an empty
    // vector and then read r[0] to r[4] freely.
    if (!r.empty() && r[0].asInteger() <= 0) {
        r.clear();
    }
    return r;
}

void preenche(db::ClientDataSet& ds, const std::vector<db::Value>& r) {
    // r[3], the barcode, is not copied: each caller stores its own text in CODIGO_BARRA, which may
    // be what was typed and not the registered barcode.
    ds.fieldByName("PRODUTO_COMPOSICAO").setValue(r[0]);
    ds.fieldByName("DESCRICAO_PRODUTO").setValue(r[1]);
    ds.fieldByName("UNIDADE_PRODUTO").setValue(r[2]);
    // Formatting and reading back rounds to three decimals, as the column shows them: 12.3456
    // becomes 12.346.
    ds.fieldByName("ESTOQUE_DISPONIVEL").setValue(db::Value(QString::number(r[4].asDouble(), 'f', 3).toDouble()));
}

void limpa(db::ClientDataSet& ds) {
    // PERCENTUAL is not in the list, so a quantity already entered survives a wrong code.
    for (const char* c : {"PRODUTO_COMPOSICAO", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO", "ESTOQUE_DISPONIVEL",
                          "CODIGO_BARRA"}) {
        ds.fieldByName(c).clear();
    }
}

}  // namespace

void monta_composicao(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    const QString tipo = e.sw("TIPO_CODIGO_BARRAS");
    const bool grade = tipo == QLatin1String("Grade");
    const bool barras = grade || tipo == QLatin1String("Simples");
    g.pagina = GradesProduto::Pagina::Composicao;
    g.nome = "dbproduto_composicao";
    g.sql =
        "SELECT I.EMPRESA, I.PRODUTO, I.SEQ, I.PRODUTO_COMPOSICAO, I.CODIGO_BARRA, I.PERCENTUAL, "
        "P.DESCRICAO AS DESCRICAO_PRODUTO, P.UNIDADE AS UNIDADE_PRODUTO, "
        "CAST(COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) AS DOUBLE PRECISION) AS ESTOQUE_DISPONIVEL "
        "FROM CAD_IT_PRODUTO_COMPOSICAO I LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
        "P.CADASTRO = I.PRODUTO_COMPOSICAO WHERE I.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO ORDER BY P.DESCRICAO";
    // Other hooks refer to these columns by position: 0 is the entry, 3 the quantity. Moving one
    // means changing decimais, salto, saiComEnter, f4 and tecla_extra with it.
    g.colunas = {barras ? ui::ColunaGrade{"CODIGO_BARRA", QStringLiteral("Código Barra")}
                        : ui::ColunaGrade{"PRODUTO_COMPOSICAO", QStringLiteral("Produto")},
                 {"DESCRICAO_PRODUTO", QString::fromUtf8("Descrição do Produto"), {}, true},
                 {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
                 {"PERCENTUAL", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
                 {"ESTOQUE_DISPONIVEL", QStringLiteral("Estoque"), QStringLiteral(",0.000"), true}};
    // depois reads this sum back by the name TOTAL.
    g.agregados.emplace_back("TOTAL", "SUM(PERCENTUAL)");
    e.total_composicao = new QLineEdit(e.pagina(g.pagina));
    e.total_composicao->setObjectName(QStringLiteral("edtpercentual_composicao"));
    e.total_composicao->setReadOnly(true);
    g.abaixo.push_back(e.total_composicao);

    g.ganchos = [&g, tipo] {
        auto& ds = g.cds;
        ds.fieldByName("PRODUTO_COMPOSICAO").onSetText = [&g](db::Field&, const QString& s) {
            const long long n = inteiro_digitado(s);
            const auto r = componente(kPorCodigo, db::Value(static_cast<int>(n)));
            if (r.empty()) {
                limpa(g.cds);
                return;
            }
            preenche(g.cds, r);
            // The code doubles as the barcode text, so typing 25 leaves PRODUTO_COMPOSICAO 25 and
            // CODIGO_BARRA "25".
            g.cds.fieldByName("CODIGO_BARRA").setAsString(QString::number(n));
        };
        ds.fieldByName("CODIGO_BARRA").onSetText = [&g, tipo](db::Field& f, const QString& s) {
            // Simples looks barcodes up at 13 characters, zeros on the left: "25" is searched as
            // "0000000000025". Grade searches the text as typed.
            const QString texto = tipo == QLatin1String("Simples") ? completa_zeros_esquerda(s, 13) : s;
            auto r = componente(kPorBarra, db::Value(texto));
            if (!r.empty()) {
                preenche(g.cds, r);
                f.setAsString(texto);
                return;
            }
            // In Simples a number that is no barcode is tried as a product code. The cell then
            // keeps the typed "25", not the padded text. Grade has no such second try, since there
            // the post searches by barcode alone.
            if (tipo == QLatin1String("Simples") && inteiro_digitado(s) > 0) {
                r = componente(kPorCodigo, db::Value(static_cast<int>(inteiro_digitado(s))));
                if (!r.empty()) {
                    preenche(g.cds, r);
                    f.setAsString(s);
                    return;
                }
            }
            limpa(g.cds);
        };
        // Left as it was, the stored quantity stays; typed, it is taken at three decimals.
        ds.fieldByName("PERCENTUAL").onSetText = [](db::Field& f, const QString& s) {
            const ui::NumeroEditado n = ui::numeroDaCelula(f, s, 3);
            if (n.alterado) {
                f.setValue(db::Value(n.valor.value_or(0.0)));
            }
        };
    };
    // An unknown component leaves nothing behind.
    g.vazia = [](db::ClientDataSet& ds) { return ds.fieldByName("PRODUTO_COMPOSICAO").asInteger() <= 0; };
    g.cds.beforePost = [grade](db::ClientDataSet& ds) {
        // The component is read again at the post, by the field that identifies it in this mode,
        // so a row filled by some other path is checked too.
        const auto r = grade ? componente(kPorBarra, ds.fieldByName("CODIGO_BARRA").value())
                             : componente(kPorCodigo, ds.fieldByName("PRODUTO_COMPOSICAO").value());
        if (r.empty()) {
            // A product of 0 is what g.vazia tests for. Returning here also skips the quantity
            // check, so an unknown component brings no message about its quantity.
            ds.fieldByName("PRODUTO_COMPOSICAO").setValue(db::Value(0));
            if (grade) {
                ds.fieldByName("CODIGO_BARRA").clear();
            } else {
                ds.fieldByName("PERCENTUAL").setValue(db::Value(0.0));
            }
            return;
        }
        if (grade) {
            // In Grade the barcode decides: the row takes the product that owns it, whatever code
            // it held before.
            ds.fieldByName("PRODUTO_COMPOSICAO").setValue(r[0]);
        }
        if (ds.fieldByName("PERCENTUAL").asFloat() <= 0) {
            recusa_linha(QString::fromUtf8("Percentual da Composição do Produto não Informado ou Inválido. Verifique..."));
        }
    };
    g.depois = [&e, &g](db::ClientDataSet&) {
        const db::Value t = g.cds.aggregateByName("TOTAL").value();
        // With no rows to add up the sum can be null, and is then shown as 0.000.
        e.total_composicao->setText(QString::number(t.isNull() ? 0.0 : t.asDouble(), 'f', 3));
    };
    g.pergunta = [](db::ClientDataSet& ds) {
        return QString::fromUtf8("Desejas Realmente Excluir ") + ds.fieldByName("DESCRICAO_PRODUTO").asString() +
               QString::fromUtf8(" da Composição do Produto ?");
    };
    g.saiComEnter = [&g] {
        // Enter leaves the grid only from the quantity of a blank last row; on a filled row, or
        // one higher up, it does not.
        return coluna_atual(g) == 3 && g.cds.fieldByName("PRODUTO_COMPOSICAO").asInteger() <= 0 &&
               g.cds.fieldByName("CODIGO_BARRA").asString().trimmed().isEmpty() && na_ultima_linha(g);
    };
    g.destinoEnter = [&e] {
        if (e.visivel(GradesProduto::Pagina::GradeFornecedor)) {
            e.grade("CAD_IT_PRODUTO_GRADE_FORNECEDOR").view->setFocus();
        } else if (e.regras.sai) {
            e.regras.sai(GradesProduto::Saida::Observacao);
        }
    };
    g.decimais = {3};
    g.salto = [](int coluna) { return coluna == 1 || coluna == 2 ? 3 : coluna; };
    g.f4 = [&e, &g, grade] {
        if (coluna_atual(g) != 0) {
            return;
        }
        auto& ds = g.cds;
        // The lookup window talks through globals: texto_retorno takes the current description in
        // and brings a text back, and codigo_retorno is zeroed first so that 0 afterwards means
        // nothing was chosen.
        texto_retorno = ds.fieldByName("DESCRICAO_PRODUTO").asString();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), e.janela);
        if (codigo_retorno == 0) {
            return;
        }
        edita(ds);
        // In Grade the text handed back is searched as a barcode, because the code alone would not
        // tell which of a product's barcodes was picked.
        const auto r = grade ? componente(kPorBarra, db::Value(texto_retorno))
                             : componente(kPorCodigo, db::Value(codigo_retorno));
        if (r.empty()) {
            limpa(ds);
            return;
        }
        preenche(ds, r);
        ds.fieldByName("CODIGO_BARRA").setAsString(grade ? r[3].asString() : texto_retorno);
    };
    g.tecla_extra = [&g](int k) {
        if (k == Qt::Key_Left && coluna_atual(g) == 3) {
            // Left on the quantity jumps over the two read-only columns to the entry. With no
            // current row the index could be negative, so row 0 is used.
            g.view->setCurrentIndex(g.modelo->index(std::max(g.modelo->linhaAtual(), 0), 0));
            return true;
        }
        return false;
    };
}

}  // namespace zx::produtos
