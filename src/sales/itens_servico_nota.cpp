/*
 * Fills, prices, checks and totals the service lines of a sales invoice and carries their sums
 * into its header. The constructor hangs this work on the events of cdsit_nota_venda_servico and
 * on the grid's keys. Text typed in a cell reaches a SetText method; those that identify a service
 * read it from the database and write the line through colocaServico or empty it through
 * limpaLinha. Posting reads the service again and recomputes discount, total and tax amounts,
 * whichever way the line was filled. After a post or a delete, somaCabecalho writes the aggregates
 * into cdsnota_fiscal_venda and posts it. The lookup window hands back its choice through global
 * variables.
 */
#include "sales/itens_servico_nota.h"

#include "app/preco_venda.h"
#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/cabecalho_nota.h"
#include "sales/duplica_nota.h"
#include "sales/eventos_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QDate>
#include <QTableView>

#include <cmath>

namespace zx {
namespace {

using EstadoServico = db::ClientDataSet::State;

// Reads the current record of dm->qryempresa at each call and caches nothing, so the handlers
// follow a changed setting at once. The grid's first column does not: its field and title are
// chosen once, in the constructor.
QString empresaServico(const char* coluna) {
    return dm->qryempresa.fieldByName(coluna).asString();
}

double numeroEmpresaServico(const char* coluna) {
    return dm->qryempresa.fieldByName(coluna).asFloat();
}

// Compared whole with TIPO_CODIGO_BARRAS, so the accent, the ordinal sign and the space must match
// the stored text exactly.
const QString kTipoSerieServico = QStringLiteral("Nº Série");

// The service with what its line needs: prices, limits, unit fractions and burden rates.
const char* const kSqlServico =
    "SELECT FIRST 1 P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.PRECO_VENDA, P.PRECO_PROMOCAO, "
    "P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO, P.PRECO_VENDA_MINIMO, P.PRECO_VENDA_MAXIMO, "
    "P.PRECO_CUSTO, P.CUSTO_MEDIO, P.TIPO_INDICADOR_CALCULO, P.TIPO_MERCADORIA_MANUFATURADA, "
    "U.PERMITE_QUANTIDADE_FRACIONARIA, C.ALIQUOTA_IMPOSTO_NACIONAL, C.ALIQUOTA_IMPOSTO_ESTADUAL, "
    "C.ALIQUOTA_IMPOSTO_MUNICIPAL, (SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B "
    "WHERE B.EMPRESA = P.EMPRESA AND B.PRODUTO = P.CADASTRO ORDER BY B.SEQ) CODIGO_BARRA "
    "FROM CAD_PRODUTO P "
    "LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON U.EMPRESA = P.EMPRESA AND U.CADASTRO = P.UNIDADE "
    "LEFT OUTER JOIN CAD_CLASSIFICACAO_FISCAL C ON C.CADASTRO = P.CLASSIFICACAO_FISCAL "
    "WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO";

// A barcode's own price wins when it is above zero; a zero or null one falls to ELSE and takes the
// product's price. The code comes back as PRODUTO here, not CADASTRO.
const char* const kSqlCodigoBarraServico =
    "SELECT FIRST 1 B.PRODUTO, P.DESCRICAO, P.UNIDADE, B.REFERENCIA AS REFERENCIA_GRADE_PRODUTO, "
    "CASE WHEN B.PRECO_VENDA > 0 THEN B.PRECO_VENDA ELSE P.PRECO_VENDA END AS PRECO_VENDA, P.PRECO_PROMOCAO, "
    "P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO FROM CAD_IT_PRODUTO_CODIGO_BARRA B "
    "JOIN CAD_PRODUTO P ON P.EMPRESA = B.EMPRESA AND P.CADASTRO = B.PRODUTO "
    "WHERE B.EMPRESA = :EMPRESA AND B.CODIGO_BARRA = :CODIGO_BARRA";

// Returns the code as CADASTRO, which is why codigoBarraSetText passes the name of the code column
// along with the row.
const char* const kSqlReferenciaServico =
    "SELECT FIRST 1 CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, PRECO_PROMOCAO, DATA_INICIAL_PRECO_PROMOCAO, "
    "DATA_FINAL_PRECO_PROMOCAO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND REFERENCIA = :REFERENCIA";

// An empty map means "no such service", and callers test for just that. Codes of zero or less are
// answered without a query. The unit and tax classification are outer joins, so a service lacking
// them is still found, with those columns null: its rates then count as 0 and fractional
// quantities are refused.
std::map<QString, db::Value> leServico(int codigo) {
    if (codigo <= 0) {
        return {};
    }
    return le_linha_nota(kSqlServico, {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(codigo)}});
}

std::map<QString, db::Value> leCodigoBarraServico(const QString& codigo) {
    return le_linha_nota(kSqlCodigoBarraServico, {{"EMPRESA", db::Value(empresa_atual)}, {"CODIGO_BARRA", db::Value(codigo)}});
}

std::map<QString, db::Value> leReferenciaServico(const QString& ref) {
    return le_linha_nota(kSqlReferenciaServico, {{"EMPRESA", db::Value(empresa_atual)}, {"REFERENCIA", db::Value(ref)}});
}

// A column the query did not select gives a null value, not an error. The three queries select
// different columns, so a misspelt name passes silently as null, or as 0 through realServico.
db::Value valorServico(const std::map<QString, db::Value>& l, const char* coluna) {
    const auto it = l.find(QString::fromLatin1(coluna));
    return it == l.end() ? db::Value() : it->second;
}

double realServico(const std::map<QString, db::Value>& l, const char* coluna) {
    const db::Value v = valorServico(l, coluna);
    return v.isNull() ? 0.0 : v.asDouble();
}

QString dataServico(const std::map<QString, db::Value>& l, const char* coluna) {
    const db::Value v = valorServico(l, coluna);
    return v.isNull() ? QString() : ui::formataData(v.asDate());
}

// "0" + the text, as the cells read numbers: an empty cell is 0.
std::optional<double> numeroCelulaServico(const QString& texto) {
    return ui::leNumero(QStringLiteral("0") + texto.trimmed());
}

// The leading zero makes an empty cell 0 and leaves "12" as 12. Anything toInt refuses also
// becomes 0: letters, "-5" (read as "0-5"), or a 13-digit barcode too large for an int. Callers
// then treat it as not found.
int codigoCelulaServico(const QString& texto) {
    bool ok = false;
    const int n = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    return ok ? n : 0;
}

// Relies on mostra_mensagem with true leaving by exception: the line after the test dereferences
// the value with no further check.
double numeroOuRecusaServico(const QString& texto) {
    const auto n = numeroCelulaServico(texto);
    if (!n) {
        // The cell keeps what it had.
        mostra_mensagem(QStringLiteral("'%1' não é um valor numérico válido. Verifique...").arg(texto.trimmed()), true);
    }
    return *n;
}

}  // namespace

// Must run once per data set, since each run chains another set of handlers onto the same events.
// The handlers keep a raw pointer to this object, which therefore has to live as long as those
// events can fire. A null janela is allowed: the data rules are installed and the grid part is
// skipped.
ItensServicoNota::ItensServicoNota(QObject* dono, NotaFiscalVenda& nf, Tfrmmov_nota_fiscal_venda* janela)
    : QObject(dono), nf_(nf), janela_(janela) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    s.addAggregate("SEQUENCIA_SERVICO", "MAX(SEQ)");
    s.addAggregate("TOTAL_SERVICO", "SUM(TOTAL)");
    s.addAggregate("TOTAL_VALOR_IMPOSTO_NACIONAL", "SUM(VALOR_IMPOSTO_NACIONAL)");
    s.addAggregate("TOTAL_VALOR_IMPOSTO_ESTADUAL", "SUM(VALOR_IMPOSTO_ESTADUAL)");
    s.addAggregate("TOTAL_VALOR_IMPOSTO_MUNICIPAL", "SUM(VALOR_IMPOSTO_MUNICIPAL)");
    // After the handlers already there (the window's grid and record).
    const auto encadeia = [](std::function<void(db::ClientDataSet&)>& evento, std::function<void()> acao) {
        // Copies the present handler into the new one, so the earlier handler runs first. If it
        // throws, the action added here does not run.
        evento = [anterior = evento, acao = std::move(acao)](db::ClientDataSet& ds) {
            if (anterior) {
                anterior(ds);
            }
            acao();
        };
    };
    encadeia(s.onNewRecord, [this] { novaLinha(); });
    encadeia(s.beforePost, [this] { antesGravar(); });
    encadeia(s.afterPost, [this] { aposGravar(); });
    const auto trava = [this] {
        if (nf_.estado_registro_nota == 0 && nf_.bloqueia_registro_nota_fiscal_venda) {
            nf_.bloqueia_registro_nota_fiscal_venda();
        }
    };
    encadeia(s.beforeDelete, trava);
    encadeia(s.afterDelete, [this] { somaCabecalho(); });
    encadeia(s.afterOpen, [this] { instalaCampos(); });
    // The lines may already be open, in which case afterOpen has passed and would not install the
    // text handlers until the next opening.
    if (s.active()) {
        instalaCampos();
    }

    if (!janela_) {
        return;
    }
    QTableView* tabela = janela_->tabela(Tfrmmov_nota_fiscal_venda::GradeServicos);
    if (auto* m = qobject_cast<ui::ModeloGrade*>(tabela->model())) {
        auto colunas = m->colunas();
        const char* campo = campo_entrada();
        QString titulo = QStringLiteral("Serviço");
        // Same precedence as campo_entrada, so that title and field agree. The serial number is
        // tested before CODIGO_BARRA because campo_entrada returns CODIGO_BARRA for it too.
        if (empresaServico("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
            titulo = QStringLiteral("Referência");
        } else if (empresaServico("TIPO_CODIGO_BARRAS") == kTipoSerieServico) {
            titulo = QStringLiteral("Número Série");
        } else if (std::string(campo) == "CODIGO_BARRA") {
            titulo = QStringLiteral("Código Barra");
        }
        colunas.at(0).campo = campo;
        colunas.at(0).titulo = titulo;
        m->defineColunas(colunas);
    }
    ui::GradeItens& g = janela_->grade(Tfrmmov_nota_fiscal_venda::GradeServicos);
    // Keys not consumed by teclaGrade go on to the handler that was there before; with no such
    // handler the result is false.
    g.tecla = [this, &g, anterior = g.tecla](int k, Qt::KeyboardModifiers mods) {
        if (teclaGrade(k, g.grade()->currentIndex().column(), mods == Qt::NoModifier)) {
            return true;
        }
        return anterior && anterior(k, mods);
    };
    g.saltoColuna = [&g, anterior = g.saltoColuna](int c) {
        if (c == 6) {
            // The total is never typed: on to the next line (a new one past the last).
            ui::Janela::executa([&g] { g.proximaCelula(); });
            return c;
        }
        return anterior ? anterior(c) : c;
    };
}

// Selling by reference wins over any barcode type: with USA_REFERENCIA_COMPRA_VENDA at "2" and
// type "Grade" the column is REFERENCIA. An empty or unlisted type falls back to the service code.
const char* ItensServicoNota::campo_entrada() {
    if (empresaServico("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        return "REFERENCIA";
    }
    const QString tipo = empresaServico("TIPO_CODIGO_BARRAS");
    if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade") || tipo == kTipoSerieServico) {
        return "CODIGO_BARRA";
    }
    return "SERVICO";
}

// Runs after each opening of the lines. It assigns the handlers instead of chaining them, so
// repeating it does no more than replace them. Fields absent from the data set are skipped.
void ItensServicoNota::instalaCampos() {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const std::pair<const char*, void (ItensServicoNota::*)(const QString&)> campos[] = {
        {"SERVICO", &ItensServicoNota::servicoSetText},
        {"CODIGO_BARRA", &ItensServicoNota::codigoBarraSetText},
        {"REFERENCIA", &ItensServicoNota::referenciaSetText},
        {"DESCRICAO_SERVICO", &ItensServicoNota::descricaoSetText},
        {"UNIDADE_SERVICO", &ItensServicoNota::unidadeSetText},
        {"QUANTIDADE", &ItensServicoNota::quantidadeSetText},
        {"VALOR", &ItensServicoNota::valorSetText},
        {"PERCENTUAL_DESCONTO", &ItensServicoNota::percentualDescontoSetText},
    };
    for (const auto& [nome, acao] : campos) {
        if (db::Field* f = s.findField(nome)) {
            f->onSetText = [this, acao = acao](db::Field&, const QString& t) { (this->*acao)(t); };
        }
    }
}

// With the setting at "2" the value passes through the text of formata_valor_duas_casas and is
// read back, and a text that cannot be read counts as 0. Otherwise it is rounded to two places.
double ItensServicoNota::cortaOuArredonda(double valor) const {
    if (empresaServico("UTILIZA_TRUNCAMENTO_VENDA") == QLatin1String("2")) {
        return ui::leNumero(formata_valor_duas_casas(valor)).value_or(0.0);
    }
    return arredonda_valor(valor, 2);
}

// The discount is taken on the whole line, not per unit, and rounded to cents before it is
// subtracted: 10% of 3 x 19.99 = 59.97 is 5.997, so 6.00. A percentage of zero or less gives no
// discount. The amount is also left in valor_desconto_item, which is overwritten at each call,
// even with 0.
double ItensServicoNota::descontoLinha() {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const double p = s.fieldByName("PERCENTUAL_DESCONTO").asFloat();
    double d = 0;
    if (p > 0) {
        d = p / 100.0 * (s.fieldByName("VALOR").asFloat() * s.fieldByName("QUANTIDADE").asFloat());
        d = std::isfinite(d) ? arredonda_valor(d, 2) : 0.0;
    }
    valor_desconto_item = d;
    return d;
}

// Works on what the line holds now, so quantity, price and percentage must be written before the
// call. With the 59.97 and 6.00 of descontoLinha, TOTAL becomes 53.97.
void ItensServicoNota::calcula_total_item_servico() {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const double desconto = descontoLinha();
    const double bruto = s.fieldByName("VALOR").asFloat() * s.fieldByName("QUANTIDADE").asFloat();
    s.fieldByName("TOTAL").setValue(cortaOuArredonda(bruto - desconto));
}

// Callers must set CODIGO_BARRA first, because the price calculation reads it from the line, just
// as it reads the description written here. With total false, TOTAL keeps its old value until the
// line is posted or a quantity, price or discount is typed.
void ItensServicoNota::colocaServico(const Linha& origem, int codigo, bool total) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    s.fieldByName("SERVICO").setValue(codigo);
    s.fieldByName("DESCRICAO_SERVICO").setValue(valorServico(origem, "DESCRICAO"));
    s.fieldByName("UNIDADE_SERVICO").setValue(valorServico(origem, "UNIDADE"));
    // A quantity already typed survives a change of service; only an empty, zero or negative one
    // becomes 1.
    if (!(s.fieldByName("QUANTIDADE").asFloat() > 0)) {
        s.fieldByName("QUANTIDADE").setValue(1.0);
    }
    const double preco = calcula_preco_venda_produto(
        codigo, s.fieldByName("CODIGO_BARRA").asString(), s.fieldByName("DESCRICAO_SERVICO").asString(),
        n.fieldByName("TABELA_PRECO_VENDA").asInteger(), realServico(origem, "PRECO_VENDA"), realServico(origem, "PRECO_PROMOCAO"),
        dataServico(origem, "DATA_INICIAL_PRECO_PROMOCAO"), dataServico(origem, "DATA_FINAL_PRECO_PROMOCAO"),
        n.fieldByName("UTILIZAR_PRECO_PROMOCAO").asString());
    // A price found by the system keeps four decimals, while one typed by the user is cut down to
    // two in valorSetText.
    s.fieldByName("VALOR").setValue(arredonda_valor(preco, 4));
    if (total) {
        calcula_total_item_servico();
    }
}

// Leaves TOTAL and the discount percentage as they were. A line posted in this state has no
// service, so antesGravar zeroes the total and aposGravar removes the line. The reference is
// cleared only on request, since porCodigo leaves it in place.
void ItensServicoNota::limpaLinha(bool comReferencia) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    for (const char* c : {"CODIGO_BARRA", "SERVICO", "DESCRICAO_SERVICO", "UNIDADE_SERVICO"}) {
        s.fieldByName(c).clear();
    }
    if (comReferencia) {
        s.fieldByName("REFERENCIA").clear();
    }
    s.fieldByName("QUANTIDADE").setValue(0.0);
    s.fieldByName("VALOR").setValue(0.0);
}

// The typed-code path; the barcode cell keeps what was typed in it, the code cell the code.
void ItensServicoNota::porCodigo(const QString& texto, const QString& codigo_barra, bool trocaCodigoBarra) {
    // The last step for a typed code, and the fallback for a barcode or reference that was not
    // found. An unknown code empties the line without any message. CODIGO_BARRA is written before
    // colocaServico, which prices by it.
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const int codigo = codigoCelulaServico(texto);
    const Linha l = leServico(codigo);
    if (l.empty()) {
        limpaLinha(false);
        return;
    }
    if (trocaCodigoBarra) {
        s.fieldByName("CODIGO_BARRA").setValue(codigo_barra);
    }
    colocaServico(l, codigo, true);
}

// The barcode cell receives the number as read, not the raw text: "007" stores "7".
void ItensServicoNota::servicoSetText(const QString& texto) {
    porCodigo(texto, QString::number(codigoCelulaServico(texto)), true);
}

// The company settings decide how the text is searched. With simple barcodes "25" is looked up
// padded to 13 characters, and if that fails the unpadded "25" is tried as a service code.
// Reference and serial number fall back the same way, but a grade barcode never does: not found,
// it empties the line, reference included. With any other type the typed text is ignored.
void ItensServicoNota::codigoBarraSetText(const QString& digitado) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const QString texto = digitado.trimmed();
    const QString tipo = empresaServico("TIPO_CODIGO_BARRAS");
    // Barcode and reference go in before colocaServico because the price is worked out from the
    // line's barcode. Only rows read by barcode carry REFERENCIA_GRADE_PRODUTO, hence the grade
    // flag; for a row found by reference it must stay false, or the reference would be set to
    // null.
    const auto coloca = [&](const Linha& l, const char* campoCodigo, const QString& codigo_barra, bool grade) {
        s.fieldByName("CODIGO_BARRA").setValue(codigo_barra);
        if (grade) {
            s.fieldByName("REFERENCIA").setValue(valorServico(l, "REFERENCIA_GRADE_PRODUTO"));
        }
        colocaServico(l, valorServico(l, campoCodigo).asInteger(), true);
    };
    if (empresaServico("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        const Linha l = leReferenciaServico(texto.toUpper());
        if (!l.empty()) {
            coloca(l, "CADASTRO", texto.toUpper(), false);
            return;
        }
    } else if (tipo == QLatin1String("Simples")) {
        const QString completo = completa_zeros_esquerda(texto, 13);
        const Linha l = leCodigoBarraServico(completo);
        if (!l.empty()) {
            coloca(l, "PRODUTO", completo, false);
            return;
        }
    } else if (tipo == QLatin1String("Grade")) {
        const Linha l = leCodigoBarraServico(texto);
        if (l.empty()) {
            limpaLinha(true);
        } else {
            coloca(l, "PRODUTO", texto, true);
        }
        return;
    } else if (tipo == kTipoSerieServico) {
        const Linha l = leCodigoBarraServico(texto.toUpper());
        if (!l.empty()) {
            coloca(l, "PRODUTO", texto.toUpper(), true);
            return;
        }
    } else {
        return;
    }
    // Not found: the text may be the service's own code.
    porCodigo(texto, texto, true);
}

// The typed reference is kept in upper case even when nothing matches, and the rest of the line
// then stays as it was. On a match the service is read again by its code, and that code also lands
// in CODIGO_BARRA.
void ItensServicoNota::referenciaSetText(const QString& texto) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const QString ref = texto.trimmed().toUpper();
    s.fieldByName("REFERENCIA").setValue(ref);
    const Linha l = leReferenciaServico(ref);
    if (!valorServico(l, "DESCRICAO").asString().isEmpty()) {
        const QString codigo = valorServico(l, "CADASTRO").asString();
        porCodigo(codigo, codigo, true);
    }
}

void ItensServicoNota::descricaoSetText(const QString& texto) {
    nf_.cdsit_nota_venda_servico.fieldByName("DESCRICAO_SERVICO").setValue(converte_maiusculas(texto));
}

void ItensServicoNota::unidadeSetText(const QString& texto) {
    nf_.cdsit_nota_venda_servico.fieldByName("UNIDADE_SERVICO").setValue(texto.toUpper());
}

// Rounding to three places comes before the whole-number test, so 1.0004 counts as 1 and passes,
// while 1.5 needs a unit whose PERMITE_QUANTIDADE_FRACIONARIA is "2". A refused quantity becomes
// 0, which antesGravar will not post. With no service in the line yet, any quantity is accepted.
void ItensServicoNota::quantidadeSetText(const QString& texto) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const double q = arredonda_valor(numeroOuRecusaServico(texto), 3);
    const Linha l = leServico(s.fieldByName("SERVICO").asInteger());
    if (!l.empty() && valorServico(l, "PERMITE_QUANTIDADE_FRACIONARIA").asString() != QLatin1String("2") &&
        q != std::trunc(q)) {
        mostra_mensagem(QStringLiteral("A Unidade de Venda do Serviço ") + valorServico(l, "DESCRICAO").asString() +
                        QStringLiteral("\rNão permite Efetuar uma Venda com Quantidade Fracionária. Verifique..."));
        s.fieldByName("QUANTIDADE").setValue(0.0);
    } else {
        s.fieldByName("QUANTIDADE").setValue(q);
    }
    calcula_total_item_servico();
}

// Tests the unit price after discount. A limit of zero or less does not apply, and a price equal
// to a limit passes. Outside the limits the user decides, and false means the caller must leave
// the field alone. For example, 100.00 with 10% off is 90.00, which asks for confirmation if the
// minimum is 95.00.
bool ItensServicoNota::aceitaLimites(const Linha& l, double liquido) {
    const double minimo = realServico(l, "PRECO_VENDA_MINIMO");
    const double maximo = realServico(l, "PRECO_VENDA_MAXIMO");
    QString onde;
    if (minimo > 0 && minimo > liquido) {
        onde = QStringLiteral(" se encontra abaixo do Preço Mínimo Permitido.");
    } else if (maximo > 0 && maximo < liquido) {
        onde = QStringLiteral(" se encontra acima do Preço Máximo Permitido.");
    } else {
        return true;
    }
    return mostra_confirmacao(QStringLiteral("O Valor Digitado do Serviço ") + valorServico(l, "DESCRICAO").asString() + onde +
                              QStringLiteral("\r\rPreço Mínimo Permitido  ==> ") + ui::formataNumero(minimo, QStringLiteral(",0.00")) +
                              QStringLiteral("\rPreço Máximo Permitido ==> ") + ui::formataNumero(maximo, QStringLiteral(",0.00")) +
                              QStringLiteral("\r\rDesejas continuar mesmo assim ?"));
}

// The discount already in the line counts in the limit check, though VALOR stores the price before
// discount. If the user declines, the old price stays and the total is recomputed from it.
void ItensServicoNota::valorSetText(const QString& texto) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const double v = numeroOuRecusaServico(texto);
    const Linha l = leServico(s.fieldByName("SERVICO").asInteger());
    const double p = s.fieldByName("PERCENTUAL_DESCONTO").asFloat();
    if (l.empty() || aceitaLimites(l, arredonda_valor(v - arredonda_valor(v * p / 100.0, 2), 2))) {
        s.fieldByName("VALOR").setValue(arredonda_valor(v, 2));
    }
    calcula_total_item_servico();
}

// The checks run from fixed rule to question: discounts barred on promotional prices, then the
// company's limit, then the service's price limits. The first two return without touching the
// line, so the old percentage and total remain.
void ItensServicoNota::percentualDescontoSetText(const QString& texto) {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const auto lido = numeroCelulaServico(texto);
    if (!lido) {
        mostra_mensagem(QStringLiteral("Percentual de Desconto do Produto Inválido. Verifique..."), true);
    }
    const double p = *lido;
    if (empresaServico("USA_DESCONTO_PRECO_A_VISTA") == QLatin1String("1") &&
        nf_.cdsnota_fiscal_venda.fieldByName("UTILIZAR_PRECO_PROMOCAO").asString() == QLatin1String("2") && p > 0) {
        mostra_mensagem(QStringLiteral("Não é Permitido Efetuar Desconto nos Produtos com Preço a Vista / Promoção. Verifique..."));
        return;
    }
    // Both sides are rounded to two places: against a limit of 10, 10.004 passes and 10.01 needs
    // the password. A limit of 0 means none is applied.
    const double limite = numeroEmpresaServico("PERCENTUAL_LIMITE_DESCONTO");
    if (empresaServico("UTILIZA_LIMITE_DESCONTO_VENDA") == QLatin1String("2") && limite > 0 &&
        arredonda_valor(p, 2) > arredonda_valor(limite, 2)) {
        mostra_mensagem(QStringLiteral(
            "Percentual de Desconto Máximo na Venda Atingido. Verifique com o Administrador do Sistema..."));
        if (!confirma_senha_prevencao()) {
            return;
        }
    }
    const Linha l = leServico(s.fieldByName("SERVICO").asInteger());
    const double v = s.fieldByName("VALOR").asFloat();
    if (l.empty() || aceitaLimites(l, arredonda_valor(v - arredonda_valor(v * p / 100.0, 2), 2))) {
        s.fieldByName("PERCENTUAL_DESCONTO").setValue(arredonda_valor(p, 2));
    }
    calcula_total_item_servico();
}

// Runs on each new line, after the handlers that were there before. The header's SERIE and NUMERO
// are copied in at this moment, so the header must already hold them.
void ItensServicoNota::novaLinha() {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    // The exception stops the insertion, so the grid cannot start a line while the invoice is not
    // being edited. Without a window there is no such check.
    if (janela_ && !janela_->emEdicao()) {
        throw Abort();
    }
    s.fieldByName("EMPRESA").setValue(empresa_atual);
    s.fieldByName("SERIE").setValue(n.fieldByName("SERIE").value());
    s.fieldByName("NUMERO").setValue(n.fieldByName("NUMERO").value());
    if (!(s.fieldByName("SEQ").asInteger() > 0)) {
        const db::Value seq = s.aggregateByName("SEQUENCIA_SERVICO").value();
        s.fieldByName("SEQ").setValue(seq.isNull() ? 1 : seq.asInteger() + 1);
    }
    const double cliente = n.fieldByName("PERCENTUAL_DESCONTO_CLIENTE").asFloat();
    const bool desconto = empresaServico("USA_DESCONTO_CLIENTE_VENDA") == QLatin1String("2") && cliente > 0;
    s.fieldByName("PERCENTUAL_DESCONTO").setValue(desconto ? arredonda_valor(cliente, 2) : 0.0);
}

// The last gate before a line is stored. Every amount is worked out here again, which is also what
// gives a total to lines filled by the lookup.
void ItensServicoNota::antesGravar() {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    const auto v = [&](const char* c) { return s.fieldByName(c).asFloat(); };
    // Only insertions count, so a line of a full invoice can still be edited. With a limit of 10
    // and ten lines stored, 10 < 11 refuses the eleventh. Unlike the discount limit, a limit of 0
    // does not mean "none": it refuses the first line.
    if (empresaServico("USA_LIMITE_ITENS_NOTA_VENDA") == QLatin1String("2") && s.state() == EstadoServico::Insert) {
        const int limite = dm->qryempresa.fieldByName("QUANTIDADE_ITENS_NOTA_SERVICO").asInteger();
        if (limite < s.recordCount() + 1) {
            // The line is cancelled before the message, because the message leaves by exception
            // and nothing after it would run.
            s.cancel();
            mostra_mensagem(QStringLiteral("Somente é permitido lançar no máximo ") + QString::number(limite) +
                                QStringLiteral(" Itens na Nota Fiscal de Serviços. Verifique..."),
                            true);
        }
    }
    const Linha l = leServico(s.fieldByName("SERVICO").asInteger());
    if (l.empty()) {
        // Passes the required fields; the after-post takes it away.
        s.fieldByName("SERVICO").setValue(0);
        // This "." is the mark aposGravar looks for when it deletes the line; the two must change
        // together.
        s.fieldByName("DESCRICAO_SERVICO").setValue(QStringLiteral("."));
        s.fieldByName("UNIDADE_SERVICO").setValue(QStringLiteral("."));
        for (const char* c : {"QUANTIDADE", "VALOR", "TOTAL"}) {
            s.fieldByName(c).setValue(0.0);
        }
        return;
    }
    if (!(v("QUANTIDADE") > 0)) {
        mostra_mensagem(QStringLiteral("Quantidade do Serviço não Informado ou Inválido. Verifique..."), true);
    }
    if (!(v("VALOR") > 0)) {
        mostra_mensagem(QStringLiteral("Valor do Serviço não Informado ou Inválido. Verifique..."), true);
    }
    // Price and quantity are known to be above zero from here on. VALOR_DESCONTO and TOTAL come
    // from the same discount, so they agree with each other.
    const double desconto = descontoLinha();
    s.fieldByName("VALOR_DESCONTO").setValue(cortaOuArredonda(desconto));
    const double total = cortaOuArredonda(v("VALOR") * v("QUANTIDADE") - desconto);
    s.fieldByName("TOTAL").setValue(total);
    // Costs are copied from the product at each post, so editing and posting an old line refreshes
    // them to today's values.
    s.fieldByName("PRECO_CUSTO").setValue(arredonda_valor(realServico(l, "PRECO_CUSTO"), 3));
    s.fieldByName("CUSTO_MEDIO").setValue(arredonda_valor(realServico(l, "CUSTO_MEDIO"), 3));
    for (const char* c : {"TIPO_INDICADOR_CALCULO", "TIPO_MERCADORIA_MANUFATURADA"}) {
        if (db::Field* f = s.findField(c)) {
            f->setValue(valorServico(l, c));
        }
    }
    const std::pair<const char*, const char*> cargas[] = {
        {"ALIQUOTA_IMPOSTO_NACIONAL", "VALOR_IMPOSTO_NACIONAL"},
        {"ALIQUOTA_IMPOSTO_ESTADUAL", "VALOR_IMPOSTO_ESTADUAL"},
        {"ALIQUOTA_IMPOSTO_MUNICIPAL", "VALOR_IMPOSTO_MUNICIPAL"},
    };
    // The burden is taken on the total after discount, with the rate rounded to three places
    // first: 13.45% of 53.97 is 7.258965, stored as 7.26. A missing rate gives 0.
    for (const auto& [aliquota, valor] : cargas) {
        const double a = arredonda_valor(realServico(l, aliquota), 3);
        s.fieldByName(aliquota).setValue(a);
        s.fieldByName(valor).setValue(arredonda_valor(a / 100.0 * total, 2));
    }
    // Comes last, so a line refused above does not reach it. The function object may be empty and
    // is tested before the call.
    if (nf_.estado_registro_nota == 0 && nf_.bloqueia_registro_nota_fiscal_venda) {
        nf_.bloqueia_registro_nota_fiscal_venda();
    }
}

// For a line without service the deletion fires afterDelete, which calls somaCabecalho itself;
// hence the return without summing here.
void ItensServicoNota::aposGravar() {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    if (s.fieldByName("DESCRICAO_SERVICO").asString() == QLatin1String(".")) {
        s.deleteRecord();
        return;
    }
    somaCabecalho();
}

// The sums replace the header's values and are not added to them, so it can run any number of
// times. It does nothing when there is no header record to write to. The header is posted at the
// end even if it was already being edited or inserted, so callers must not count on it staying
// open.
void ItensServicoNota::somaCabecalho() {
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    if (!n.active() || (n.isEmpty() && n.state() != EstadoServico::Insert)) {
        return;
    }
    if (n.state() == EstadoServico::Browse) {
        n.edit();
    }
    const auto soma = [&](const char* agregado) {
        // With no lines left the aggregate is null and counts as 0, so deleting the last line
        // brings the header back to zero.
        const db::Value v = s.aggregateByName(agregado).value();
        return v.isNull() ? 0.0 : arredonda_valor(v.asDouble(), 2);
    };
    const double total = soma("TOTAL_SERVICO");
    n.fieldByName("TOTAL_SERVICO").setValue(total);
    // The new base has to be in place before calcula_valor_iss is called.
    n.fieldByName("BASE_ISS").setValue(total);
    nf_.calcula_valor_iss();
    n.fieldByName("VALOR_IMPOSTO_NACIONAL").setValue(soma("TOTAL_VALOR_IMPOSTO_NACIONAL"));
    n.fieldByName("VALOR_IMPOSTO_ESTADUAL").setValue(soma("TOTAL_VALOR_IMPOSTO_ESTADUAL"));
    n.fieldByName("VALOR_IMPOSTO_MUNICIPAL").setValue(soma("TOTAL_VALOR_IMPOSTO_MUNICIPAL"));
    n.fieldByName("VALOR_IMPOSTO_IMPORTACAO").setValue(0.0);
    n.post();
}

// True means the key was consumed and the grid must not handle it. Columns count from 0, the entry
// column; F3 and F4 act only there, and Left on column 3 jumps straight back to it.
bool ItensServicoNota::teclaGrade(int tecla, int coluna, bool semModificador) {
    if (!janela_ || !semModificador) {
        return false;
    }
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    ui::GradeItens& g = janela_->grade(Tfrmmov_nota_fiscal_venda::GradeServicos);
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && coluna == 3) {
        const bool ultima = g.modelo().linhaAtual() >= g.modelo().rowCount() - 1;
        if (ultima && s.fieldByName("DESCRICAO_SERVICO").asString().trimmed().isEmpty()) {
            // Nothing more to bill: on to the carrier.
            janela_->focaCampo(QStringLiteral("edttransportadora"));
            return true;
        }
        return false;
    }
    if (tecla == Qt::Key_Left && coluna == 3) {
        g.vaiParaColuna(0);
        return true;
    }
    if (coluna != 0) {
        return false;
    }
    if (tecla == Qt::Key_F3) {
        produto_selecionado = 0;
        importacao_em_andamento = false;
        // On a new product, not on the lookup the menu's flag would open it on.
        mostra_botao_novo_consulta = false;
        abreTela(QStringLiteral("frmcad_produto"), janela_);
        return true;
    }
    if (tecla == Qt::Key_F4) {
        dbnota_venda_servicoEditButtonClick();
        return true;
    }
    return false;
}

// The globals are the only link with the lookup window: they are set before it opens and read
// after it closes. For grade barcodes the choice is the barcode in texto_retorno, otherwise the
// code in codigo_retorno.
void ItensServicoNota::dbnota_venda_servicoEditButtonClick() {
    if (!janela_ || !janela_->emEdicao()) {
        return;
    }
    db::ClientDataSet& s = nf_.cdsit_nota_venda_servico;
    texto_retorno = s.fieldByName("DESCRICAO_SERVICO").asString();
    filtro_relatorio = QStringLiteral("Prestação de Serviço");
    origem_dados = QStringLiteral("Servidor");
    // Zeroed first, so that closing the window without a choice is not mistaken for the code left
    // by an earlier lookup.
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_produto"), janela_);
    // Cleared before any return, so the services filter does not leak into the next use of the
    // global.
    filtro_relatorio.clear();
    if (!(codigo_retorno > 0)) {
        return;
    }
    // Fields can only be written in edit or insert state. This waits until something was chosen,
    // so a dismissed lookup neither opens nor creates a line. The append runs novaLinha, which
    // fills the keys and SEQ.
    if (s.state() == EstadoServico::Browse) {
        if (s.isEmpty()) {
            s.append();
        } else {
            s.edit();
        }
    }
    if (empresaServico("TIPO_CODIGO_BARRAS") == QLatin1String("Grade")) {
        const Linha l = leCodigoBarraServico(texto_retorno);
        if (l.empty()) {
            limpaLinha(true);
            return;
        }
        s.fieldByName("CODIGO_BARRA").setValue(texto_retorno);
        s.fieldByName("REFERENCIA").setValue(valorServico(l, "REFERENCIA_GRADE_PRODUTO"));
        colocaServico(l, valorServico(l, "PRODUTO").asInteger(), false);
        return;
    }
    const Linha l = leServico(codigo_retorno);
    if (l.empty()) {
        limpaLinha(true);
        return;
    }
    // The barcode here is the product's first by SEQ, or null if it has none, and must be set
    // before the price is calculated.
    s.fieldByName("CODIGO_BARRA").setValue(valorServico(l, "CODIGO_BARRA"));
    s.fieldByName("REFERENCIA").setValue(valorServico(l, "REFERENCIA"));
    colocaServico(l, codigo_retorno, false);
}

// The window becomes the QObject parent and deletes the object with itself, so the pointer is not
// kept. Call it once per window, since a second object would chain its handlers after the first's
// and repeat the work at each event.
void liga_itens_servico_nota(Tfrmmov_nota_fiscal_venda& janela) {
    new ItensServicoNota(&janela, janela.nota(), &janela);
    liga_eventos_nota(janela);
    liga_rotulos_duplicacao(janela);
}

}  // namespace zx
