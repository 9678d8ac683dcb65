// The barcode tab: plain barcodes, serial numbers or the size/colour grade, by the company's
// barcode type, on the product's rows of CAD_IT_PRODUTO_CODIGO_BARRA.

#include "registrations/produtos/codigo_barra_produto.h"

#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/numero_editado.h"
#include "registrations/produtos/grades_produto_interno.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include <cmath>

namespace zx::produtos {

// Any row of the company with this code counts, save the one named by produto and seq, so a row
// being edited is not taken for its own duplicate. For product 10, seq 2, a hit on (10, 3) or (11,
// 2) is reported and (10, 2) is skipped. The outer join keeps a hit whose product record is
// absent, and with several hits no order is set for which one comes back.
std::optional<CodigoBarraCadastrado> codigo_barra_cadastrado(db::Connection& banco, int empresa, const QString& codigo,
                                                             int produto, int seq) {
    db::Statement st(banco,
                     "SELECT FIRST 1 I.PRODUTO, I.SEQ, P.DESCRICAO FROM CAD_IT_PRODUTO_CODIGO_BARRA I "
                     "LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO "
                     "WHERE I.EMPRESA = :EMPRESA AND I.CODIGO_BARRA = :CODIGO AND NOT (I.PRODUTO = :PRODUTO AND "
                     "I.SEQ = :SEQ)");
    st.param("EMPRESA") = db::Value(empresa);
    st.param("CODIGO") = db::Value(codigo);
    st.param("PRODUTO") = db::Value(produto);
    st.param("SEQ") = db::Value(seq);
    st.execute();
    std::optional<CodigoBarraCadastrado> r;
    if (st.next()) {
        r = CodigoBarraCadastrado{st.field(0).asInteger(), st.field(1).asInteger(), st.field(2).asString()};
    }
    st.close();
    return r;
}

// Three outcomes that the caller must keep apart: nullopt is a refused code, an empty text asks
// for the field to be cleared, and anything else is the text to store. valida switches off only
// the check digit test; the padding and the upper case apply regardless.
std::optional<QString> codigo_barra_digitado(const QString& tipo, bool valida, const QString& texto,
                                             long long produto) {
    if (tipo == QLatin1String("Simples")) {
        if (texto.trimmed().isEmpty()) {
            return QString();
        }
        // The check digit is tested on the padded text, the same text that is returned, so what
        // passes the test is exactly what gets stored.
        const QString c = completa_zeros_esquerda(texto, 13);
        if (valida && !valida_digito_codigo_barra(c)) {
            return std::nullopt;
        }
        return c;
    }
    if (tipo == QLatin1String("Grade")) {
        bool ok = false;
        const long long n = texto.trimmed().toLongLong(&ok);
        // In a grade the product's own code passes as a barcode without a check digit: for product
        // 152 both "152" and "0152" are accepted and kept as typed. Requiring n > 0 stops a typed
        // "0" from passing when the product code is still 0.
        const bool proprio = ok && n > 0 && n == produto;
        if (valida && !proprio && !valida_digito_codigo_barra(texto)) {
            return std::nullopt;
        }
        return texto;
    }
    // Every other type is treated as a serial number, which has no check digit and so is never
    // refused here.
    return texto.toUpper();
}

namespace {

QString u8cb(const char* s) {
    return QString::fromUtf8(s);
}

// Takes a comma or a point as the decimal sign, so the result does not depend on the locale:
// "1,2346" gives 1.235. Text that is no number, the empty one included, gives 0.
double tres_decimais(const QString& s) {
    bool ok = false;
    const double v = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::round(v * 1000.0) / 1000.0 : 0.0;
}

}  // namespace

// Sets up the grid g for one barcode type, chosen once here. The handlers keep references to e and
// g, so both must stay alive and in place as long as the grid is used. The type is copied into
// them, while settings read through e.ligado inside a handler are looked up again at each call.
void monta_codigo_barra(GradesProduto::Estado& e, GradesProduto::Grade& g) {
    const QString tipo = e.sw("TIPO_CODIGO_BARRAS");
    const bool grade = tipo == QLatin1String("Grade");
    const bool simples = tipo == QLatin1String("Simples");
    // Any setting other than the two exact texts, an empty one included, falls to serial numbers.
    const bool serie = !grade && !simples;
    const bool por_fornecedor = grade && e.ligado("UTILIZA_FORNECEDOR_COD_BARRAS");
    g.pagina = GradesProduto::Pagina::CodigoBarra;
    g.nome = grade ? "dbproduto_grade_produto" : simples ? "dbproduto_codigo_barra" : "dbproduto_numero_serie";
    // One query serves all the types; only the columns shown differ. NOME_FORNECEDOR comes from
    // the join and is not a column of the barcode table.
    g.sql =
        "SELECT CB.EMPRESA, CB.PRODUTO, CB.SEQ, CB.CODIGO_BARRA, CB.REFERENCIA, CB.TAMANHO, CB.COR, CB.ESTOQUE, "
        "CB.UNIDADE, CB.UNIDADE_CONVERSAO, CB.ORIGEM, CB.FORNECEDOR, F.NOME AS NOME_FORNECEDOR, CB.PRECO_CUSTO, "
        "CB.PRECO_VENDA FROM CAD_IT_PRODUTO_CODIGO_BARRA CB LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = "
        "CB.FORNECEDOR WHERE CB.EMPRESA = :EMPRESA AND CB.PRODUTO = :PRODUTO ORDER BY CB.SEQ";
    if (simples) {
        g.colunas = {{"CODIGO_BARRA", u8cb("Código de Barra")},
                     {"REFERENCIA", u8cb("Descrição")},
                     {"UNIDADE", u8cb("UN")},
                     {"UNIDADE_CONVERSAO", u8cb("Conversão"), QStringLiteral(",0.000")},
                     {"ORIGEM", u8cb("Origem")}};
    } else if (grade) {
        // The order of the columns matters, as later code goes by position: 0 is the barcode, 1
        // the reference and, with suppliers, 2 is FORNECEDOR, which colunaF4 points to.
        g.colunas = {{"CODIGO_BARRA", u8cb("Código de Barra")}, {"REFERENCIA", u8cb("Referência")}};
        if (por_fornecedor) {
            g.colunas.push_back({"FORNECEDOR", u8cb("Fornecedor")});
            g.colunas.push_back({"NOME_FORNECEDOR", u8cb("Nome do Fornecedor"), {}, true});
            g.colunas.push_back({"PRECO_CUSTO", u8cb("Preço Custo"), QStringLiteral("0,.00")});
            g.colunas.push_back({"PRECO_VENDA", u8cb("Preço de Venda"), QStringLiteral("0,.00")});
        } else {
            g.colunas.push_back({"TAMANHO", u8cb("Tamanho")});
            g.colunas.push_back({"COR", u8cb("Cor")});
        }
        g.colunas.push_back({"ESTOQUE", u8cb("Estoque"), QStringLiteral(",0.000")});
    } else {
        g.colunas = {{"CODIGO_BARRA", u8cb("Número de Série")}};
    }

    auto* pagina = e.pagina(g.pagina);
    if (e.ligado("GERA_CODIGO_BARRA") && e.sw("TIPO_GERACAO_CODIGO_BARRA") == QLatin1String("Uso Interno")) {
        auto* aviso = new QLabel(u8cb("Pressione F9 p/ Gerar um Código de Barra"), pagina);
        aviso->setObjectName(QStringLiteral("lblgera_codigo_barra"));
        aviso->setStyleSheet(QStringLiteral("color: red"));
        pagina->layout()->addWidget(aviso);
    }
    if (grade) {
        e.estoque_grade = new QLineEdit(pagina);
        e.estoque_grade->setObjectName(QStringLiteral("edtestoque_grade"));
        e.estoque_grade->setReadOnly(true);
        g.abaixo.push_back(e.estoque_grade);
        // Only the grade has this aggregate, so the code that reads "TOTAL" by name must first
        // leave for the other types.
        g.agregados.emplace_back("TOTAL", "SUM(ESTOQUE)");
    }

    // A function and not a stored text, so the handlers get the product code as it is when they
    // run, not as it was when the tab was built.
    const auto produto = [&e] { return e.regras.codigo().asString().trimmed(); };
    const QString digito = e.sw("DIGITO_CODIGO_BARRA");

    g.ganchos = [&e, &g, tipo, produto, digito, por_fornecedor] {
        auto& ds = g.cds;
        ds.fieldByName("CODIGO_BARRA").onSetText = [&e, tipo](db::Field& f, const QString& s) {
            const auto c = codigo_barra_digitado(tipo, e.ligado("VALIDAR_CODIGO_BARRA_PRODUTO"), s,
                                                 e.regras.codigo().asInt64());
            if (!c) {
                // Pads again for the message, so the user sees the code in the form that failed
                // the check.
                const QString padded = tipo == QLatin1String("Simples") ? completa_zeros_esquerda(s, 13) : s;
                f.clear();
                mostra_mensagem(u8cb("Código de Barra  ") + padded + u8cb("  Inválido. Verifique..."));
                return;
            }
            if (c->isEmpty()) {
                f.clear();
            } else {
                f.setAsString(*c);
            }
        };
        for (const char* c : {"REFERENCIA", "TAMANHO", "COR", "UNIDADE"}) {
            ds.fieldByName(c).onSetText = [](db::Field& f, const QString& s) { f.setAsString(s.toUpper()); };
        }
        for (const char* c : {"ESTOQUE", "UNIDADE_CONVERSAO"}) {
            // A cell left as it was keeps the stored number, whatever its decimals.
            ds.fieldByName(c).onSetText = [](db::Field& f, const QString& s) {
                if (ui::numeroDaCelula(f, s, 3).alterado) {
                    f.setValue(db::Value(tres_decimais(s)));
                }
            };
        }
        if (por_fornecedor) {
            ds.fieldByName("FORNECEDOR").onSetText = [&g, produto, digito](db::Field&, const QString& s) {
                auto& d = g.cds;
                const bool achou = preenche_fornecedor(d, db::Value(static_cast<int>(inteiro_digitado(s))));
                // The supplier is read back from the row after the lookup has filled it; when none
                // was found the code is built from the product alone.
                const QString candidato = gera_codigo_barra_com_digito(
                    produto(), achou ? d.fieldByName("FORNECEDOR").asString() : QString(), digito);
                // Only a barcode that starts with the first two characters of digito is rebuilt
                // for the new supplier. With digito "20", "2000015" is replaced and "7891000"
                // stays. The isEmpty test is needed because every text starts with an empty
                // prefix, so without it any barcode would be overwritten.
                if (!digito.isEmpty() && d.fieldByName("CODIGO_BARRA").asString().startsWith(digito.left(2))) {
                    d.fieldByName("CODIGO_BARRA").setAsString(candidato);
                }
            };
        }
    };
    if (simples) {
        g.novaLinha = [](db::ClientDataSet& ds) { ds.fieldByName("ORIGEM").setAsString(QStringLiteral("Produto")); };
    }
    // The "." is the placeholder that beforePost puts in a blank barcode, so both places must use
    // the same mark; otherwise such a row would count as filled.
    g.vazia = [](db::ClientDataSet& ds) {
        const QString c = ds.fieldByName("CODIGO_BARRA").asString().trimmed();
        return c.isEmpty() || c == QLatin1String(".");
    };
    const auto mensagem_repetido = [serie](const QString& codigo, const QString& produto, const QString& descricao) {
        return (serie ? u8cb("O Número de Série  ") : u8cb("O Código de Barra  ")) + codigo +
               u8cb("  já se encontra Cadastrado no Produto ( ") + produto + u8cb(" ) ") + descricao;
    };
    g.cds.beforePost = [&e, simples, grade, por_fornecedor, mensagem_repetido](db::ClientDataSet& ds) {
        auto& cb = ds.fieldByName("CODIGO_BARRA");
        if (cb.asString().trimmed().isEmpty()) {
            cb.setAsString(QStringLiteral("."));  // required by the table; the row goes after the post
            return;
        }
        // With this setting off the row posts with no required fields and no search for
        // duplicates.
        if (!e.ligado("XML_PESQUISA_CODIGO_BARRA")) {
            return;
        }
        // With suppliers the reference may stay blank; only the size and colour grade demands it.
        if (grade && !por_fornecedor && ds.fieldByName("REFERENCIA").asString().trimmed().isEmpty()) {
            recusa_linha(u8cb("Referência do Código de Barra não Informado. Verifique..."));
        }
        if (simples && ds.fieldByName("UNIDADE").asString().trimmed().isEmpty()) {
            recusa_linha(u8cb("Unidade do Código de Barra não Informado. Verifique..."));
        }
        if (simples && ds.fieldByName("UNIDADE_CONVERSAO").asFloat() <= 0) {
            recusa_linha(u8cb("Unidade de Conversão do Código de Barra não Informado. Verifique..."));
        }
        const QString codigo = cb.asString();
        // Two searches are needed: this one looks in the table, where the row's own PRODUTO and
        // SEQ are left out, and repete_na_lista below looks among the rows in the grid, which may
        // not be stored yet.
        if (const auto achado = codigo_barra_cadastrado(dm->Firebird, empresa_atual, codigo,
                                                        ds.fieldByName("PRODUTO").asInteger(),
                                                        ds.fieldByName("SEQ").asInteger())) {
            mostra_mensagem(mensagem_repetido(codigo, QString::number(achado->produto), achado->descricao));
            descarta_linha(ds);
        }
        if (repete_na_lista(ds, "SEQ", {"CODIGO_BARRA"})) {
            mostra_mensagem(mensagem_repetido(codigo, e.regras.codigo().asString(), e.regras.descricao()));
            descarta_linha(ds);
        }
    };
    // The grade's total is the product's stock.
    g.depois = [&e, &g, grade](db::ClientDataSet&) {
        if (!grade) {
            return;
        }
        // A total with no value counts as 0, and rounding to three decimals removes the residue of
        // adding doubles: 0.1 + 0.2 comes out as 0.3.
        const db::Value t = g.cds.aggregateByName("TOTAL").value();
        const double total = t.isNull() ? 0.0 : std::round(t.asDouble() * 1000.0) / 1000.0;
        if (e.estoque_grade) {
            e.estoque_grade->setText(QString::number(total, 'f', 3));
        }
        // The product's stock is changed only while the data set is open, so a closed one cannot
        // hand over a total of 0.
        if (e.regras.estoque && g.cds.active()) {
            e.regras.estoque(total);
        }
    };
    g.pergunta = [grade, simples](db::ClientDataSet& ds) {
        if (simples) {
            return u8cb("Desejas Realmente Excluir o Código de Barra ") + ds.fieldByName("CODIGO_BARRA").asString() +
                   u8cb(" do Produto ?");
        }
        if (grade) {
            return u8cb("Desejas Realmente Excluir ") + ds.fieldByName("REFERENCIA").asString() +
                   u8cb(" da Grade do Produto ?");
        }
        return u8cb("Desejas Realmente Excluir o Número de Série ") + ds.fieldByName("CODIGO_BARRA").asString() +
               u8cb(" do Produto ?");
    };
    // Enter on a blank barcode of the last row leaves for the next tab's grid.
    const int coluna_saida = serie ? 0 : 1;
    // Serial numbers have a single column, so Enter leaves from column 0; the other types leave
    // from column 1.
    g.saiComEnter = [&g, coluna_saida] {
        return coluna_atual(g) == coluna_saida && g.cds.fieldByName("CODIGO_BARRA").asString().trimmed().isEmpty() &&
               na_ultima_linha(g);
    };
    // Takes the first visible tab, composition before supplier grade. With neither visible the
    // focus goes out through sai, and it stays put if sai is not set.
    g.destinoEnter = [&e] {
        if (e.visivel(GradesProduto::Pagina::Composicao)) {
            e.grade("CAD_IT_PRODUTO_COMPOSICAO").view->setFocus();
        } else if (e.visivel(GradesProduto::Pagina::GradeFornecedor)) {
            e.grade("CAD_IT_PRODUTO_GRADE_FORNECEDOR").view->setFocus();
        } else if (e.regras.sai) {
            e.regras.sai(GradesProduto::Saida::Observacao);
        }
    };
    if (por_fornecedor) {
        g.colunaF4 = 2;
        g.f4 = [&e, &g] { consulta_fornecedor(e, g.cds); };
        g.f3 = [&e] { cadastro_pessoa(e); };
    }
    if (!serie) {
        g.f9 = [&e, &g, produto, digito] {
            if (!e.ligado("GERA_CODIGO_BARRA") || e.sw("TIPO_GERACAO_CODIGO_BARRA") != QLatin1String("Uso Interno")) {
                return;
            }
            // A row still being typed is cancelled, not posted, so its unsaved changes are lost
            // before the new row is added.
            if (g.cds.state() != db::ClientDataSet::State::Browse) {
                g.cds.cancel();
            }
            g.cds.append();
            // No supplier is known yet on the new row, so an empty one is passed; choosing a
            // supplier later may rebuild this code in the FORNECEDOR handler.
            g.cds.fieldByName("CODIGO_BARRA").setAsString(gera_codigo_barra_com_digito(produto(), QString(), digito));
            g.modelo->recarrega();
        };
    }
    if (grade) {
        // Past the reference, an existing row's amounts are not typed unless the company allows it.
        g.salto = [&e, &g](int coluna) {
            const auto& campo = g.colunas.at(static_cast<std::size_t>(coluna)).campo;
            static const std::set<std::string> fechadas{"PRECO_CUSTO", "PRECO_VENDA", "TAMANHO", "COR", "ESTOQUE"};
            // Both tests for a new row are needed: Insert covers one still being typed, Inserted
            // one already posted to the data set but still marked as new.
            if (e.ligado("ALTERAR_ESTOQUE_PRODUTO") || fechadas.count(campo) == 0 ||
                g.cds.state() == db::ClientDataSet::State::Insert ||
                g.cds.updateStatus() == db::UpdateStatus::Inserted) {
                return coluna;
            }
            proxima_linha(g);
            return 0;
        };
    }
    if (simples) {
        g.decimais = {3};
    } else if (grade) {
        if (por_fornecedor) {
            g.decimais = {4};
        }
    }
}

}  // namespace zx::produtos
