/*
 * Drives the item lines of a purchase order: the grid's columns, the product entry and the figures
 * computed when a line is posted. liga hooks the line dataset, so text typed in a cell reaches a
 * handler that looks the product up, fills the line through preenche or empties it through limpa,
 * and then checks for a repeated product. antesPostar recomputes totals, taxes and weights from
 * what the cells hold, and the afterPost hook then either drops a blank line or lets the header be
 * summed. The product search passes its input and result through global variables, which have to
 * be set before its window opens.
 */
#include "purchasing/itens_pedido_compra.h"

#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/numero_editado.h"
#include "purchasing/umov_pedido_compra.h"
#include "sales/cabecalho_nota.h"
#include "sales/campos_item_nota.h"

#include <QTableView>
#include <QTimer>

#include <cmath>

namespace zx {

namespace {

using EstadoItemPedido = db::ClientDataSet::State;

// Positions of the grid's columns, used by the key handling and the column hooks. They must stay
// in the order in which declaracao_grade_itens_pedido lists the columns; a column inserted in one
// place alone would send the cursor and the hooks to the wrong cell.
enum ColunaPedido : int {
    kColEntradaPedido = 0,
    kColDescricaoPedido = 1,
    kColNcmPedido = 2,
    kColUnidadePedido = 3,
    kColQuantidadePedido = 4,
    kColValorPedido = 5,
    kColIcmsPedido = 6,
    kColIpiPedido = 7,
    kColTotalPedido = 8,
    kColStatusPedido = 9,
    kColCanceladoPedido = 10,
    kColOrdemCompraPedido = 11,
};

// The outer join keeps a product whose unit has no record of its own. Its
// PERMITE_QUANTIDADE_FRACIONARIA is then null, which quantidadeDigitada treats as a unit that
// refuses fractions.
const char* const kProdutoPedidoSql = R"sql(SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.PESO_BRUTO, PR.PESO_LIQUIDO, PR.VOLUME, PR.CUBAGEM,
       PR.PRECO_CUSTO, PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI, UN.PERMITE_QUANTIDADE_FRACIONARIA, PR.CLASSIFICACAO_FISCAL
  FROM CAD_PRODUTO PR
  LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO UN ON (UN.EMPRESA = PR.EMPRESA AND UN.CADASTRO = PR.UNIDADE)
 WHERE PR.EMPRESA = :EMPRESA
   AND PR.CADASTRO = :CADASTRO)sql";

// Here and in the bar code query below, the columns preenche reads carry the same names as in
// kProdutoPedidoSql, so a row from any of them can fill a line. The product's code is CADASTRO
// here and PRODUTO in the bar code query, and the caller picks it out.
const char* const kProdutoReferenciaPedidoSql = R"sql(SELECT CADASTRO, DESCRICAO, UNIDADE, PRECO_CUSTO, ALIQUOTA_ICMS, ALIQUOTA_IPI, CLASSIFICACAO_FISCAL
  FROM CAD_PRODUTO
 WHERE EMPRESA = :EMPRESA
   AND REFERENCIA = :REFERENCIA)sql";

const char* const kProdutoCodigoBarraPedidoSql = R"sql(SELECT I.PRODUTO, I.CODIGO_BARRA, PR.DESCRICAO, PR.UNIDADE, PR.PRECO_CUSTO, PR.ALIQUOTA_ICMS,
       PR.ALIQUOTA_IPI, PR.CLASSIFICACAO_FISCAL
  FROM CAD_IT_PRODUTO_CODIGO_BARRA I
  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
 WHERE I.EMPRESA = :EMPRESA
   AND I.CODIGO_BARRA = :CODIGO_BARRA)sql";

const char* const kEstoqueMaximoPedidoSql = R"sql(SELECT ESTOQUE_MAXIMO, ESTOQUE
  FROM CAD_PRODUTO
 WHERE EMPRESA = :EMPRESA
   AND CADASTRO = :PRODUTO)sql";

const char* const kPendentePedidoSql = R"sql(SELECT PRODUTO, QUANTIDADE
  FROM MOV_IT_PEDIDO_COMPRA
 WHERE EMPRESA = :EMPRESA
   AND PRODUTO = :PRODUTO
   AND STATUS = 'Pendente')sql";

// Gives an empty text when the company dataset is closed or lacks the column. The comparisons made
// on these switches then all fail, and entry falls back to the product's own code.
QString colunaEmpresaItemPedido(const char* coluna) {
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(coluna) : nullptr;
    return f ? f->asString() : QString();
}

forms::LinhaCodigo produtoPedido(int codigo) {
    return forms::le_linha_codigo(kProdutoPedidoSql, {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(codigo)}});
}

// A missing column, a null and an empty row all read as 0.0, so callers can use a lookup that
// found nothing without testing it first.
double valorLinhaPedido(const forms::LinhaCodigo& l, const char* coluna) {
    const auto i = l.find(QString::fromLatin1(coluna));
    return i == l.end() || i->second.isNull() ? 0.0 : i->second.asDouble();
}

// A number typed into a cell, or the conversion's message and the field left as it was.
double numeroDigitadoPedido(const QString& t) {
    const std::optional<double> v = le_numero_digitado(t);
    if (!v) {
        // The dereference below counts on this call, made with true, not coming back.
        mostra_mensagem(QStringLiteral("'") + t + QStringLiteral("' não é um número válido. Verifique..."), true);
    }
    return *v;
}

// A whole number typed, or nothing (letters, fractions).
std::optional<int> inteiroDigitadoPedido(const QString& t) {
    bool ok = false;
    // The leading zero makes a blank text read as 0 instead of failing, and turns a signed one
    // such as "-5" into "0-5", which is refused. "12" becomes "012" and still reads as 12.
    const qlonglong n = (QStringLiteral("0") + t.trimmed()).toLongLong(&ok);
    if (!ok || n > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

}  // namespace

// The first column is bound to the field the user's text goes to, and that decides which handler
// runs: codigoBarraDigitado for CODIGO_BARRA, produtoDigitado for PRODUTO. The reference switch is
// tested before the bar code type, as in codigoBarraDigitado; the two orders must agree or the
// title would promise another kind of search.
ui::ColunaGrade coluna_entrada_pedido() {
    if (colunaEmpresaItemPedido("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        return {"CODIGO_BARRA", QStringLiteral("Referência")};
    }
    const QString tipo = colunaEmpresaItemPedido("TIPO_CODIGO_BARRAS");
    if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
        return {"CODIGO_BARRA", QStringLiteral("Código Barra")};
    }
    return {"PRODUTO", QStringLiteral("Produto")};
}

// With a null janela the declaration still has its columns, totals and question, but none of the
// hooks that need a live window.
forms::DeclaracaoGradeMovimento declaracao_grade_itens_pedido(Tfrmmov_pedido_compra* janela) {
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbpedido_compra");
    g.detalhe = 0;
    g.colunas = {coluna_entrada_pedido(),
                 {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                 {"CLASSIFICACAO_FISCAL", QStringLiteral("NCM")},
                 {"UNIDADE_PRODUTO", QStringLiteral("UN")},
                 {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
                 {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.0000")},
                 {"ALIQUOTA_ICMS", QStringLiteral("% Icms"), QStringLiteral(",0.00")},
                 {"ALIQUOTA_IPI", QStringLiteral("% IPI"), QStringLiteral(",0.00")},
                 {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00"), true},
                 {"STATUS", QStringLiteral("Status"), {}, true},
                 {"ITEM_CANCELADO", QStringLiteral("Cancelado")},
                 {"NUMERO_ORDEM_COMPRA", QStringLiteral("Nº Ordem Compra"), {}, true}};
    g.decimais = {kColQuantidadePedido, kColValorPedido, kColIcmsPedido, kColIpiPedido};
    // Each entry pairs a line column with the header column it sums into and the decimals kept,
    // the same decimals antesPostar rounds to. The names differ for the line's TOTAL, which goes
    // to TOTAL_PRODUTO.
    g.totais = {{"BASE_ICMS", "BASE_ICMS", 2},     {"VALOR_ICMS", "VALOR_ICMS", 2},   {"BASE_IPI", "BASE_IPI", 2},
                {"VALOR_IPI", "VALOR_IPI", 2},     {"TOTAL", "TOTAL_PRODUTO", 2},     {"VOLUME", "VOLUME", 5},
                {"CUBAGEM", "CUBAGEM", 3},         {"PESO_BRUTO", "PESO_BRUTO", 3},   {"PESO_LIQUIDO", "PESO_LIQUIDO", 3}};
    g.pergunta_exclusao = [](db::ClientDataSet& linha) {
        return QStringLiteral("Desejas Realmente Excluir o Produto ") + linha.fieldByName("DESCRICAO_PRODUTO").asString() +
               QStringLiteral(" do Pedido ?");
    };
    if (janela) {
        // A registered product skips its description and NCM, and past its rates goes to the
        // next item.
        g.salto = [janela](int c) {
            db::ClientDataSet& it = janela->pedido().cdsit_pedido_compra;
            // Code 1 is the generic product, whose description the user types, and a line without
            // a product reads as 0; both keep the normal path through the columns.
            if (!it.active() || !(it.fieldByName("PRODUTO").asInteger() > 1)) {
                return c;
            }
            if (c == kColDescricaoPedido || c == kColNcmPedido) {
                // One step per answer: 1 gives 2 and 2 gives 3, so passing from the description to
                // the unit takes both answers.
                return c + 1;
            }
            if (c == kColTotalPedido || c == kColStatusPedido) {
                // The jump waits for the event loop, so it runs after the grid has finished the
                // move that asked for this column. Giving janela as context drops the call if the
                // window is destroyed first.
                QTimer::singleShot(0, janela, [janela] {
                    ui::Janela::executa([janela] {
                        ui::GradeItens& grade = janela->grade(0);
                        grade.vaiParaColuna(kColOrdemCompraPedido);
                        grade.proximaCelula();
                    });
                });
            }
            return c;
        };
        g.registro[kColEntradaPedido] = [janela] {
            // The items object is asked for when the hook runs, not when the grid is declared,
            // because it may not exist yet at that point.
            if (ItensPedidoCompra* i = janela->itens()) {
                i->cadastro_produto();
            }
        };
        g.consulta[kColEntradaPedido] = [janela] {
            if (ItensPedidoCompra* i = janela->itens()) {
                i->consulta_produto();
            }
        };
    }
    return g;
}

// The window becomes the QObject parent and deletes this object with itself, which keeps the
// reference janela_ valid for as long as the object is in use.
ItensPedidoCompra::ItensPedidoCompra(Tfrmmov_pedido_compra& janela) : QObject(&janela), janela_(janela) {}

db::ClientDataSet& ItensPedidoCompra::item() {
    return janela_.pedido().cdsit_pedido_compra;
}

db::ClientDataSet& ItensPedidoCompra::pedido() {
    return janela_.pedido().cdspedido_compra;
}

// Call it once per window, with the grid already built. Each call wraps whatever handlers are
// installed, so a second one would run the new-line, posting and deletion steps twice.
void ItensPedidoCompra::liga() {
    db::ClientDataSet& ds = item();
    const auto encadeia = [](std::function<void(db::ClientDataSet&)>& evento, std::function<void(db::ClientDataSet&)> f) {
        // The previous handler is copied into the new one before being replaced, and runs first;
        // dropping it would lose what was already hooked to the event.
        evento = [anterior = evento, f = std::move(f)](db::ClientDataSet& d) {
            if (anterior) {
                anterior(d);
            }
            f(d);
        };
    };
    encadeia(ds.onNewRecord, [this](db::ClientDataSet& d) {
        // Company and order number tie the line to its header, so the header must have its number
        // before a line is made. "Pendente" is the status kPendentePedidoSql searches for, and
        // "Não" the exact text antesPostar takes as not cancelled.
        d.fieldByName("EMPRESA").setValue(empresa_atual);
        d.fieldByName("NUMERO").setValue(pedido().fieldByName("NUMERO").value());
        d.fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
        d.fieldByName("ITEM_CANCELADO").setValue(QStringLiteral("Não"));
    });
    encadeia(ds.beforePost, [this](db::ClientDataSet& d) { antesPostar(d); });
    encadeia(ds.beforeDelete, [this](db::ClientDataSet&) { janela_.bloqueia_registro_pedido(); });
    // A blank row goes as soon as it is posted; any other row sums into the header (the family).
    ds.afterPost = [this, familia = ds.afterPost](db::ClientDataSet& d) {
        if (d.fieldByName("STATUS").asString() == QLatin1String("Nenhum")) {
            d.deleteRecord();
            return;
        }
        if (familia) {
            familia(d);
        }
    };
    // Puts the typing handlers on the fields. It runs at each opening of the dataset and, further
    // down, at once if the dataset is already open, since afterOpen would not fire for that
    // opening. A column the dataset lacks is skipped.
    const auto instala = [this](db::ClientDataSet& d) {
        const auto texto = [&d](const char* campo, std::function<void(db::Field&, const QString&)> f) {
            if (db::Field* c = d.findField(campo)) {
                c->onSetText = std::move(f);
            }
        };
        texto("PRODUTO", [this](db::Field&, const QString& t) { produtoDigitado(t); });
        texto("CODIGO_BARRA", [this](db::Field&, const QString& t) { codigoBarraDigitado(t); });
        for (const char* c : {"DESCRICAO_PRODUTO", "UNIDADE_PRODUTO"}) {
            texto(c, [](db::Field& f, const QString& t) { f.setValue(t.toUpper()); });
        }
        // A number cell left as it was keeps the stored value and changes nothing else.
        const auto numero = [&texto](const char* c, int casas, auto digitado) {
            texto(c, [casas, digitado](db::Field& f, const QString& t) {
                if (ui::numeroDaCelula(f, t, casas).alterado) {
                    digitado(f, t);
                }
            });
        };
        // The decimals given here match both the column's display format and the rounding in its
        // handler: 3 for the quantity, 4 for the price, 2 for the rates. Change them together, or
        // an untouched cell could be taken for an edited one.
        numero("QUANTIDADE", 3, [this](db::Field&, const QString& t) { quantidadeDigitada(t); });
        numero("VALOR", 4, [this](db::Field&, const QString& t) { valorDigitado(t); });
        for (const char* c : {"ALIQUOTA_ICMS", "ALIQUOTA_IPI"}) {
            numero(c, 2, [this](db::Field& f, const QString& t) { aliquotaDigitada(f, t); });
        }
        texto("ITEM_CANCELADO", [](db::Field& f, const QString& t) {
            const QString s = t.trimmed().toUpper();
            // Stores one of two exact texts: " s " and "sim" give "Sim", while anything else, a
            // blank included, gives "Não". The red line colour and antesPostar both compare
            // against these spellings.
            f.setValue(s == QLatin1String("S") || s == QLatin1String("SIM") ? QStringLiteral("Sim") : QStringLiteral("Não"));
        });
    };
    encadeia(ds.afterOpen, instala);
    if (ds.active()) {
        instala(ds);
    }

    ui::GradeItens& grade = janela_.grade(0);
    grade.modelo().defineCorLinha("ITEM_CANCELADO", QStringLiteral("Sim"), QColor(Qt::red));
    // The item keys are tried first; the handler that was there before gets the key when tecla
    // answers false.
    grade.tecla = [this, familia = grade.tecla](int k, Qt::KeyboardModifiers mods) {
        return tecla(k, mods) || (familia && familia(k, mods));
    };
}

// Answers true when the key has been dealt with and must go no further. Keys pressed with a
// modifier are left alone.
bool ItensPedidoCompra::tecla(int k, Qt::KeyboardModifiers mods) {
    if (mods != Qt::NoModifier) {
        return false;
    }
    QTableView* t = janela_.tabela(0);
    const int coluna = t->currentIndex().column();
    db::ClientDataSet& it = item();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        const bool ultima = t->currentIndex().row() == t->model()->rowCount() - 1;
        // Enter on the quantity of a last line that still has no description ends the item entry
        // and moves on to the discount box.
        if (coluna == kColQuantidadePedido && ultima && it.fieldByName("DESCRICAO_PRODUTO").asString().isEmpty()) {
            janela_.focaCampo(QStringLiteral("edtvalor_desconto"));
            return true;
        }
        // A registered product's total and status are passed over to the next item.
        if (coluna == kColIpiPedido && it.fieldByName("PRODUTO").asInteger() > 1) {
            proximoItem();
            return true;
        }
        return false;
    }
    if (k == Qt::Key_Left) {
        int destino = -1;
        switch (coluna) {
        case kColUnidadePedido: destino = kColEntradaPedido; break;
        case kColQuantidadePedido: destino = kColUnidadePedido; break;
        case kColValorPedido: destino = kColQuantidadePedido; break;
        case kColIcmsPedido: destino = kColValorPedido; break;
        case kColIpiPedido: destino = kColIcmsPedido; break;
        default: break;
        }
        if (destino >= 0) {
            janela_.grade(0).vaiParaColuna(destino);
        }
    }
    return false;
}

// Going to the last column first makes the next step leave the line, so the grid itself handles
// the passage to the following item.
void ItensPedidoCompra::proximoItem() {
    ui::GradeItens& grade = janela_.grade(0);
    grade.vaiParaColuna(kColOrdemCompraPedido);
    grade.proximaCelula();
}

// ---- entry of the product ----

void ItensPedidoCompra::preenche(const forms::LinhaCodigo& l, int codigo) {
    db::ClientDataSet& it = item();
    it.fieldByName("PRODUTO").setValue(codigo);
    it.fieldByName("DESCRICAO_PRODUTO").setValue(forms::coluna_linha(l, "DESCRICAO"));
    it.fieldByName("CLASSIFICACAO_FISCAL").setValue(forms::coluna_linha(l, "CLASSIFICACAO_FISCAL"));
    it.fieldByName("UNIDADE_PRODUTO").setValue(forms::coluna_linha(l, "UNIDADE"));
    if (!(it.fieldByName("QUANTIDADE").asFloat() > 0)) {
        it.fieldByName("QUANTIDADE").setValue(1.0);
    }
    it.fieldByName("VALOR").setValue(arredonda_valor(valorLinhaPedido(l, "PRECO_CUSTO"), 4));
    it.fieldByName("ALIQUOTA_ICMS").setValue(arredonda_valor(valorLinhaPedido(l, "ALIQUOTA_ICMS"), 2));
    it.fieldByName("ALIQUOTA_IPI").setValue(arredonda_valor(valorLinhaPedido(l, "ALIQUOTA_IPI"), 2));
}

// Empties the line after a failed lookup, along with the entry field named by campo. With PRODUTO
// null the duplicate check that follows returns at once, and with the description blank a posting
// takes the blank-line path in antesPostar.
void ItensPedidoCompra::limpa(const char* campo) {
    db::ClientDataSet& it = item();
    it.fieldByName(campo).setValue(db::Value());
    for (const char* c : {"PRODUTO", "DESCRICAO_PRODUTO", "CLASSIFICACAO_FISCAL", "UNIDADE_PRODUTO"}) {
        it.fieldByName(c).setValue(db::Value());
    }
    for (const char* c : {"QUANTIDADE", "VALOR", "ALIQUOTA_ICMS", "ALIQUOTA_IPI"}) {
        it.fieldByName(c).setValue(0.0);
    }
}

void ItensPedidoCompra::produtoDigitado(const QString& t) {
    db::ClientDataSet& it = item();
    const std::optional<int> n = inteiroDigitadoPedido(t);
    const forms::LinhaCodigo l = n ? produtoPedido(*n) : forms::LinhaCodigo{};
    if (l.empty()) {
        limpa("PRODUTO");
    } else {
        // The stored text is the number as read, so "007" becomes "7". Reaching this branch
        // implies that n holds a value, since without one the row is empty.
        it.fieldByName("CODIGO_BARRA").setValue(QString::number(*n));
        preenche(l, *n);
    }
    verifica_produto_duplicado();
}

// Turns the typed text into a product by the company's switches: by reference and then own code,
// by padded bar code and then own code, by exact bar code alone, or by own code alone. Each path
// either fills the line or clears it, apart from the generic product, and all end in the duplicate
// check.
void ItensPedidoCompra::codigoBarraDigitado(const QString& t) {
    db::ClientDataSet& it = item();
    // Found by its own code: the text as typed identifies the item.
    const auto porCodigo = [&](const QString& texto) {
        const std::optional<int> n = inteiroDigitadoPedido(texto);
        // Zero is kept out of the search, because inteiroDigitadoPedido also gives 0 for a blank
        // text.
        const forms::LinhaCodigo l = n && *n > 0 ? produtoPedido(*n) : forms::LinhaCodigo{};
        if (l.empty()) {
            limpa("CODIGO_BARRA");
            return;
        }
        it.fieldByName("CODIGO_BARRA").setValue(texto);
        preenche(l, *n);
    };
    // Answers false without touching the line, so that the caller can still try another way of
    // finding the product.
    const auto porBarra = [&](const QString& barra) {
        const forms::LinhaCodigo l = forms::le_linha_codigo(
            kProdutoCodigoBarraPedidoSql, {{"EMPRESA", db::Value(empresa_atual)}, {"CODIGO_BARRA", db::Value(barra)}});
        if (l.empty()) {
            return false;
        }
        it.fieldByName("CODIGO_BARRA").setValue(barra);
        preenche(l, l.at(QStringLiteral("PRODUTO")).asInteger());
        return true;
    };
    const QString tipo = colunaEmpresaItemPedido("TIPO_CODIGO_BARRAS");
    if (colunaEmpresaItemPedido("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        const QString referencia = t.toUpper();
        const forms::LinhaCodigo l = forms::le_linha_codigo(
            kProdutoReferenciaPedidoSql, {{"EMPRESA", db::Value(empresa_atual)}, {"REFERENCIA", db::Value(referencia)}});
        if (!l.empty()) {
            it.fieldByName("CODIGO_BARRA").setValue(referencia);
            preenche(l, l.at(QStringLiteral("CADASTRO")).asInteger());
        } else {
            // The fallback gets the text as typed, not the upper-case form used for the reference.
            porCodigo(t);
        }
    } else if (tipo == QLatin1String("Simples")) {
        // The bar code is tried first, filled with zeros up to 13 characters: "25" is searched as
        // eleven zeros and 25. If no bar code matches, 25 is taken as the product's own code, 1 as
        // the generic product, and 0, blank or non-numeric text clears the line. A match stores
        // the padded form.
        if (!porBarra(completa_zeros_esquerda(t, 13))) {
            const std::optional<int> n = inteiroDigitadoPedido(t);
            if (n && *n == 1) {
                // The generic product: description, price and rates as the user types them.
                it.fieldByName("CODIGO_BARRA").setValue(t);
                it.fieldByName("PRODUTO").setValue(1);
                it.fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("UN"));
                if (!(it.fieldByName("QUANTIDADE").asFloat() > 0)) {
                    it.fieldByName("QUANTIDADE").setValue(1.0);
                }
            } else if (n && *n >= 2) {
                porCodigo(t);
            } else {
                limpa("CODIGO_BARRA");
            }
        }
    } else if (tipo == QLatin1String("Grade")) {
        // No padding and no fallback to the product's own code here: the text must equal a
        // registered bar code.
        if (!porBarra(t)) {
            limpa("CODIGO_BARRA");
        }
    } else {
        porCodigo(t);
    }
    verifica_produto_duplicado();
}

// Lets the user pick the product in the search window and fills the current line with it. It does
// nothing unless the window is in edit mode and the line dataset is open.
void ItensPedidoCompra::consulta_produto() {
    db::ClientDataSet& it = item();
    if (!janela_.emEdicao() || !it.active()) {
        return;
    }
    texto_retorno = it.fieldByName("DESCRICAO_PRODUTO").asString();
    // Zeroed before the window opens, so a 0 found afterwards means that nothing was chosen; a
    // code left from an earlier search would otherwise be taken as the answer. texto_retorno
    // carries the description in and the chosen code's text out.
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    abre_tela_ou_avisa(QStringLiteral("frmcons_produto"), QStringLiteral("Consulta dos Produtos"), &janela_);
    titulo_tela_atual = janela_.windowTitle();
    if (codigo_retorno == 0) {
        return;
    }
    // A line already being inserted or edited is filled as it stands. In browse state the dataset
    // needs a new line, or the current one put in edit, before its fields can be written.
    if (it.state() == EstadoItemPedido::Browse) {
        if (it.isEmpty()) {
            it.append();
        } else {
            it.edit();
        }
    }
    // Outside "Grade" the product comes from codigo_retorno. With "Grade" texto_retorno is
    // searched as a bar code, and the product is taken from the row found.
    if (colunaEmpresaItemPedido("TIPO_CODIGO_BARRAS") != QLatin1String("Grade")) {
        const forms::LinhaCodigo l = produtoPedido(codigo_retorno);
        if (l.empty()) {
            limpa("CODIGO_BARRA");
        } else {
            it.fieldByName("CODIGO_BARRA").setValue(texto_retorno);
            preenche(l, codigo_retorno);
        }
    } else {
        const forms::LinhaCodigo l = forms::le_linha_codigo(
            kProdutoCodigoBarraPedidoSql, {{"EMPRESA", db::Value(empresa_atual)}, {"CODIGO_BARRA", db::Value(texto_retorno)}});
        if (l.empty()) {
            limpa("CODIGO_BARRA");
        } else {
            it.fieldByName("CODIGO_BARRA").setValue(forms::coluna_linha(l, "CODIGO_BARRA"));
            preenche(l, l.at(QStringLiteral("PRODUTO")).asInteger());
        }
    }
    verifica_produto_duplicado();
}

void ItensPedidoCompra::cadastro_produto() {
    produto_selecionado = 0;
    importacao_em_andamento = false;
    abre_tela_ou_avisa(QStringLiteral("frmcad_produto"), QStringLiteral("Cadastro dos Produtos"), &janela_);
}

void ItensPedidoCompra::verifica_produto_duplicado() {
    db::ClientDataSet& it = item();
    const int produto = it.fieldByName("PRODUTO").asInteger();
    if (!(produto > 0)) {
        return;
    }
    const int seq = it.fieldByName("SEQ").asInteger();
    db::ClientDataSet c;
    c.cloneCursor(it);
    bool repetido = false;
    for (c.first(); !c.eof(); c.next()) {
        if (c.fieldByName("PRODUTO").asInteger() == produto) {
            repetido = c.fieldByName("SEQ").asInteger() != seq;
            break;
        }
    }
    if (!repetido) {
        return;
    }
    if (mostra_confirmacao(QStringLiteral("O Produto ( ") + it.fieldByName("CODIGO_BARRA").asString() + QStringLiteral(" ) ") +
                           it.fieldByName("DESCRICAO_PRODUTO").asString() +
                           QStringLiteral(" Já se Encontra Lançado no Pedido de Compra.\r\rDesejas Abortar a Inclusão do "
                                          "Produto ?"))) {
        // Yes empties the line instead of deleting it; with no description left, posting it leads
        // to its removal in afterPost. No keeps the repeated product as entered.
        for (const char* f : {"PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO"}) {
            it.fieldByName(f).setValue(db::Value());
        }
        for (const char* f : {"QUANTIDADE", "VALOR", "TOTAL"}) {
            it.fieldByName(f).setValue(0.0);
        }
    }
}

// ---- quantity, price and rates ----

void ItensPedidoCompra::quantidadeDigitada(const QString& t) {
    db::ClientDataSet& it = item();
    const double v = arredonda_valor(numeroDigitadoPedido(t), 3);
    const forms::LinhaCodigo l = produtoPedido(it.fieldByName("PRODUTO").asInteger());
    double quantidade = v;
    if (!l.empty() && forms::coluna_linha(l, "PERMITE_QUANTIDADE_FRACIONARIA") != QLatin1String("2") &&
        v != std::trunc(v)) {
        mostra_mensagem(QStringLiteral("A Unidade de Compra do Produto ") + forms::coluna_linha(l, "DESCRICAO") +
                        QStringLiteral("\rNão permite Efetuar uma Compra com Quantidade Fracionária. Verifique..."));
        quantidade = 0;
    }
    it.fieldByName("QUANTIDADE").setValue(quantidade);
    it.fieldByName("TOTAL").setValue(arredonda_valor(quantidade * it.fieldByName("VALOR").asFloat(), 2));
    aviso_estoque_maximo();
}

// Warns without changing the line. A maximum that rounds to 0, null included, means no limit. With
// a maximum of 100, stock of 60 and 25 pending, a quantity of 15 gives exactly 100 and stays
// silent, while 20 gives 105 and shows the message.
void ItensPedidoCompra::aviso_estoque_maximo() {
    db::ClientDataSet& it = item();
    const forms::LinhaCodigo p = forms::le_linha_codigo(
        kEstoqueMaximoPedidoSql, {{"EMPRESA", db::Value(empresa_atual)}, {"PRODUTO", it.fieldByName("PRODUTO").value()}});
    const long maximo = std::lround(valorLinhaPedido(p, "ESTOQUE_MAXIMO"));
    if (!(maximo > 0)) {
        return;
    }
    // Any pending item of the product in any order, this one's stored items included; which
    // one the database gives first is not fixed.
    const forms::LinhaCodigo pendente = forms::le_linha_codigo(
        kPendentePedidoSql, {{"EMPRESA", db::Value(empresa_atual)}, {"PRODUTO", it.fieldByName("PRODUTO").value()}});
    if (std::lround(valorLinhaPedido(p, "ESTOQUE")) + std::lround(valorLinhaPedido(pendente, "QUANTIDADE")) +
            std::lround(it.fieldByName("QUANTIDADE").asFloat()) >
        maximo) {
        mostra_mensagem(QStringLiteral("A Quantidade Informada no Pedido de Compra já Excede o Estoque Máximo Permitido ou "
                                       "Já Consta em Outro Pedido Pendente. Verifique..."));
    }
}

// The price is rounded before it is multiplied: 1.23456 is stored as 1.2346, and with a quantity
// of 10 the total is 12.35. This total serves the display until posting computes it again.
void ItensPedidoCompra::valorDigitado(const QString& t) {
    db::ClientDataSet& it = item();
    const double valor = arredonda_valor(numeroDigitadoPedido(t), 4);
    it.fieldByName("VALOR").setValue(valor);
    it.fieldByName("TOTAL").setValue(arredonda_valor(valor * it.fieldByName("QUANTIDADE").asFloat(), 2));
}

// Stores just the rate; the tax base and value change when the line is posted.
void ItensPedidoCompra::aliquotaDigitada(db::Field& f, const QString& t) {
    f.setValue(arredonda_valor(numeroDigitadoPedido(t), 2));
}

// ---- posting ----

void ItensPedidoCompra::antesPostar(db::ClientDataSet& it) {
    const auto v = [&it](const char* c) { return it.fieldByName(c).asFloat(); };
    const auto poe = [&it](const char* c, double valor, int casas) { it.fieldByName(c).setValue(arredonda_valor(valor, casas)); };
    // A line without a description is given filler values and the status "Nenhum", the mark by
    // which afterPost recognises and deletes it. Returning here skips the quantity check and all
    // the sums.
    if (it.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty()) {
        it.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("."));
        it.fieldByName("QUANTIDADE").setValue(1.0);
        it.fieldByName("STATUS").setValue(QStringLiteral("Nenhum"));
        return;
    }
    if (!(v("QUANTIDADE") > 0)) {
        mostra_mensagem(QStringLiteral("Quantidade do Produto não Informado ou Inválido. Verifique..."), true);
    }
    // Anything other than the exact "Não", a null included, is handled as cancelled.
    if (it.fieldByName("ITEM_CANCELADO").asString() != QStringLiteral("Não")) {
        // Its taxes and weights from before the cancellation stay in the header's sums.
        it.fieldByName("TOTAL").setValue(0.0);
    } else {
        poe("TOTAL", v("QUANTIDADE") * v("VALOR"), 2);
        // Cleared first because the steps below write them under conditions: a rate changed to 0
        // or a product no longer found would otherwise leave the figures of the previous posting.
        for (const char* c : {"BASE_ICMS", "VALOR_ICMS", "BASE_IPI", "VALOR_IPI", "PESO_BRUTO", "PESO_LIQUIDO", "VOLUME", "CUBAGEM"}) {
            it.fieldByName(c).setValue(0.0);
        }
        // Both taxes work on the rounded total, and neither is added to it. With 3 units at
        // 10.3333 the total is 31.00; ICMS at 18% gives 5.58 and IPI at 5% gives 1.55.
        if (v("ALIQUOTA_ICMS") > 0) {
            poe("BASE_ICMS", v("TOTAL"), 2);
            poe("VALOR_ICMS", v("BASE_ICMS") / 100 * v("ALIQUOTA_ICMS"), 2);
        }
        if (v("ALIQUOTA_IPI") > 0) {
            poe("BASE_IPI", v("TOTAL"), 2);
            poe("VALOR_IPI", v("BASE_IPI") / 100 * v("ALIQUOTA_IPI"), 2);
        }
        // Weights and volumes are read from the product at each posting and multiplied by the
        // quantity, so a line posted again picks up changes made to the product since. If the
        // product is not found they stay at zero.
        const forms::LinhaCodigo p = produtoPedido(it.fieldByName("PRODUTO").asInteger());
        if (!p.empty()) {
            poe("PESO_BRUTO", valorLinhaPedido(p, "PESO_BRUTO") * v("QUANTIDADE"), 3);
            poe("PESO_LIQUIDO", valorLinhaPedido(p, "PESO_LIQUIDO") * v("QUANTIDADE"), 3);
            poe("CUBAGEM", valorLinhaPedido(p, "CUBAGEM") * v("QUANTIDADE"), 3);
            poe("VOLUME", valorLinhaPedido(p, "VOLUME") * v("QUANTIDADE"), 5);
        }
    }
    janela_.bloqueia_registro_pedido();
}

}  // namespace zx
