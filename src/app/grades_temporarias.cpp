// The rules the in-memory grids enforce while the user types.
#include "app/udm.h"

#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"

namespace zx {
namespace {

using T = db::ColumnInfo::Type;

bool temDigitos(const QString& texto) {
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

QString textoData(const db::Field& f) {
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

void limpaVencimento(db::ClientDataSet& ds) {
    ds.fieldByName("VENCIMENTO").clear();
    ds.fieldByName("DIAS").clear();
}

// Shows the reason, drops the row's changes and abandons the post.
[[noreturn]] void recusa(db::ClientDataSet& ds, const QString& mensagem) {
    mostra_mensagem(mensagem);
    ds.cancel();
    throw Abort();
}

}  // namespace

void Tdm::criaGradesTemporarias() {
    auto& v = cdstemp_vencimento_a_prazo;
    v.addFieldDef({.name = "PARCELA", .type = T::Integer});
    v.addFieldDef({.name = "EMISSAO", .type = T::Date});
    v.addFieldDef({.name = "VENCIMENTO", .type = T::Date});
    v.addFieldDef({.name = "DIAS", .type = T::Integer});
    v.addFieldDef({.name = "VALOR", .type = T::Float});
    v.addFieldDef({.name = "INSTRUCAO_COBRANCA", .type = T::Integer});
    v.addFieldDef({.name = "DESCRICAO_INSTRUCAO_COBRANCA", .type = T::String, .size = 100});
    v.createDataSet();
    v.addAggregate("SEQ", "MAX(PARCELA)");
    v.addAggregate("TOTAL", "SUM(VALOR)");
    v.onNewRecord = [](db::ClientDataSet& ds) {
        const db::Value seq = ds.aggregateByName("SEQ").value();
        ds.fieldByName("PARCELA") = seq.isNull() ? 1 : seq.asInteger() + 1;
        const QDate emissao = QDate::fromString(data_emissao_titulos, QStringLiteral("dd/MM/yyyy"));
        ds.fieldByName("EMISSAO") = emissao;
    };
    v.beforePost = [](db::ClientDataSet& ds) {
        if (!temDigitos(textoData(ds.fieldByName("EMISSAO")))) {
            recusa(ds, QStringLiteral("Data da Emissão do Título não Informado. Verifique..."));
        }
        if (!temDigitos(textoData(ds.fieldByName("VENCIMENTO")))) {
            recusa(ds, QStringLiteral("Data do Vencimento do Título não Informado. Verifique..."));
        }
        if (!(ds.fieldByName("VALOR").asFloat() > 0)) {
            recusa(ds, QStringLiteral("Valor do Título não Informado. Verifique..."));
        }
    };
    db::ClientDataSet* grade = &v;
    v.fieldByName("DIAS").onSetText = [grade](db::Field& dias, const QString& texto) {
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        if (ok) {
            dias.setValue(n);
            grade->fieldByName("VENCIMENTO") = grade->fieldByName("EMISSAO").asDate().addDays(n);
        } else {
            dias.clear();
            grade->fieldByName("VENCIMENTO") = relogio().date();
        }
    };
    v.fieldByName("VENCIMENTO").onSetText = [grade](db::Field& vencimento, const QString& texto) {
        const QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QDate emissao = grade->fieldByName("EMISSAO").asDate();
        if (data.isValid() && data >= emissao) {
            vencimento.setValue(data);
            grade->fieldByName("DIAS") = static_cast<int>(emissao.daysTo(data));
        } else if (data.isValid()) {
            mostra_mensagem(QStringLiteral("Data de Vencimento não pode ser menor que data de Emissão. Verifique"));
            limpaVencimento(*grade);
        } else {
            if (temDigitos(texto)) {
                mostra_mensagem(QStringLiteral("Data do Vencimento do Título não informado ou inválido. Verifique...") +
                                texto);
            }
            limpaVencimento(*grade);
        }
    };

    auto& g = tbtemp_it_nota_fiscal_compra_grade;
    g.addFieldDef({.name = "SEQ", .type = T::Integer});
    g.addFieldDef({.name = "GRADE", .type = T::String, .size = 20});
    g.addFieldDef({.name = "QUANTIDADE", .type = T::Float});
    g.createDataSet();
    g.addIndex("IDXSEQ", "SEQ");
    g.setIndexName("IDXSEQ");
    tbclone_temp_it_nota_fiscal_compra_grade.cloneCursor(g);
    db::ClientDataSet* clone = &tbclone_temp_it_nota_fiscal_compra_grade;
    g.onNewRecord = [clone](db::ClientDataSet& ds) {
        int maior = 0;
        for (clone->first(); !clone->eof(); clone->next()) {
            maior = std::max(maior, clone->fieldByName("SEQ").asInteger());
        }
        ds.fieldByName("SEQ") = maior + 1;
    };
    g.beforePost = [clone](db::ClientDataSet& ds) {
        const QString tamanho = ds.fieldByName("GRADE").asString();
        if (tamanho.trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Informe a grade de tamanho."), true);
        }
        if (!(ds.fieldByName("QUANTIDADE").asFloat() > 0)) {
            mostra_mensagem(QStringLiteral("Informe a quantidade maior que zero."), true);
        }
        const int seq = ds.fieldByName("SEQ").asInteger();
        for (clone->first(); !clone->eof(); clone->next()) {
            if (clone->fieldByName("SEQ").asInteger() != seq && clone->fieldByName("GRADE").asString() == tamanho) {
                mostra_mensagem(QStringLiteral("Tamanho já informado!!!"), true);
            }
        }
    };
}

}  // namespace zx
