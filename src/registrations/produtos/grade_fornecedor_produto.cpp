// The supplier codes of a product: which supplier calls it by which code, one product per
// supplier and code within the company.

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "registrations/produtos/grades_produto_interno.h"

#include <QTableView>

namespace zx::produtos {

// Rows are checked in beforePost: the supplier first, then duplicates in the database, then
// duplicates among the rows in memory. A row that fails goes to descarta_linha after its message.
void monta_grade_fornecedor(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    g.pagina = GradesProduto::Pagina::GradeFornecedor;
    g.nome = "dbproduto_grade_fornecedor";
    // The outer join keeps rows whose supplier number has no person; their name is null.
    g.sql =
        "SELECT I.EMPRESA, I.PRODUTO, I.SEQ, I.FORNECEDOR, F.NOME AS NOME_FORNECEDOR, I.CODIGO_BARRA "
        "FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR I LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = I.FORNECEDOR "
        "WHERE I.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO ORDER BY I.SEQ";
    g.colunas = {{"CODIGO_BARRA", QString::fromUtf8("Código de Barra")},
                 {"FORNECEDOR", QStringLiteral("Fornecedor")},
                 {"NOME_FORNECEDOR", QStringLiteral("Razão Social / Nome do Fornecedor"), {}, true}};
    g.ganchos = [&g] {
        g.cds.fieldByName("CODIGO_BARRA").onSetText = [](db::Field& f, const QString& s) {
            f.setAsString(s.toUpper());
        };
        // Text that is no number becomes code 0. An unknown code sets both supplier fields to
        // null, so the old name does not stay behind.
        g.cds.fieldByName("FORNECEDOR").onSetText = [&g](db::Field&, const QString& s) {
            preenche_fornecedor(g.cds, db::Value(static_cast<int>(inteiro_digitado(s))));
        };
    };
    g.vazia = [](db::ClientDataSet& ds) {
        // "." is what beforePost writes for a blank code, so it counts as blank here too.
        const QString c = ds.fieldByName("CODIGO_BARRA").asString().trimmed();
        return c.isEmpty() || c == QLatin1String(".");
    };
    g.cds.beforePost = [&e](db::ClientDataSet& ds) {
        auto& codigo = ds.fieldByName("CODIGO_BARRA");
        // A blank code skips the checks: the row is posted with "." and supplier 0, then g.vazia
        // recognises it and the common afterPost deletes it.
        if (codigo.asString().trimmed().isEmpty()) {
            codigo.setAsString(QStringLiteral("."));
            ds.fieldByName("FORNECEDOR").setValue(db::Value(0));
            return;
        }
        const db::Value fornecedor = ds.fieldByName("FORNECEDOR").value();
        const auto pessoa =
            le_primeira("SELECT NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :P",
                        fornecedor.isNull() ? db::Value(0) : fornecedor, 2);
        // descarta_linha has to leave this handler: the next check reads pessoa[1], and pessoa is
        // empty here.
        if (pessoa.empty()) {
            mostra_mensagem(QString::fromUtf8("Fornecedor da Grade do Produto não Informado ou Inexistente. Verifique..."));
            descarta_linha(ds);
        }
        if (pessoa[1].asString() != QLatin1String("2")) {
            mostra_mensagem(pessoa[0].asString() + QString::fromUtf8(" não está Cadastrado como Fornecedor. Verifique..."));
            descarta_linha(ds);
        }
        // With this switch on, the duplicate checks are skipped; the supplier checks above still
        // apply.
        if (e.ligado("GRAVA_ESPELHO_XML_COMPRA")) {
            return;
        }
        const auto mensagem = [&](const QString& produto, const QString& descricao) {
            return QString::fromUtf8("O Código de Barra  ") + codigo.asString() + QString::fromUtf8("  do Fornecedor ( ") +
                   fornecedor.asString() + QStringLiteral(" ) ") + pessoa[0].asString() + QLatin1Char('\n') +
                   QString::fromUtf8("já se Encontra Cadastrado no Produto ( ") + produto + QStringLiteral(" ) ") +
                   descricao;
        };
        // The row's own stored copy is excluded by product and SEQ. For row 2 of product 15, a row
        // 3 of product 15 or a row of product 20 with the same supplier and code is a match.
        const auto achado = le_primeira(
            "SELECT FIRST 1 I.PRODUTO, P.DESCRICAO FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR I LEFT OUTER JOIN CAD_PRODUTO P "
            "ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO WHERE I.EMPRESA = :P AND I.FORNECEDOR = :P2 AND "
            "I.CODIGO_BARRA = :P3 AND NOT (I.PRODUTO = :P4 AND I.SEQ = :P5)",
            {db::Value(empresa_atual), fornecedor, codigo.value(), ds.fieldByName("PRODUTO").value(),
             ds.fieldByName("SEQ").value()},
            2);
        if (!achado.empty()) {
            mostra_mensagem(mensagem(achado[0].asString(), achado[1].asString()));
            descarta_linha(ds);
        }
        // The query above sees stored rows; this catches a pair typed twice in the list before
        // either row is saved.
        if (repete_na_lista(ds, "SEQ", {"FORNECEDOR", "CODIGO_BARRA"})) {
            mostra_mensagem(mensagem(e.regras.codigo().asString(), e.regras.descricao()));
            descarta_linha(ds);
        }
    };
    g.pergunta = [](db::ClientDataSet& ds) {
        return QString::fromUtf8("Desejas Realmente Excluir ") + ds.fieldByName("NOME_FORNECEDOR").asString() +
               QString::fromUtf8(" da Grade do Produto ?");
    };
    g.saiComEnter = [&g] {
        return coluna_atual(g) == 1 && g.cds.fieldByName("CODIGO_BARRA").asString().trimmed().isEmpty() &&
               na_ultima_linha(g);
    };
    g.destinoEnter = [&e] {
        if (e.regras.sai) {
            e.regras.sai(GradesProduto::Saida::Observacao);
        }
    };
    // F4 and F3 act in the supplier column only; F4 also needs an editable product, F3 does not.
    g.colunaF4 = 1;
    g.f4 = [&e, &g] { consulta_fornecedor(e, g.cds); };
    g.f3 = [&e] { cadastro_pessoa(e); };
    g.salto = [&g](int coluna) {
        // Reaching the name column moves to the next row, opening one after the last, and the
        // cursor restarts at column 0.
        if (coluna == 2) {
            proxima_linha(g);
            return 0;
        }
        return coluna;
    };
}

}  // namespace zx::produtos
