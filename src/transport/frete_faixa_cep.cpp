/*
 * Prices the freight of a CT-e from the rule whose postcode range holds the recipient, and
 * rewrites the value lines with the result. CalculaFreteFaixaCEP takes the taxable weight, empties
 * the lines, has LocalizaFaixaCEP load the rule into faixa_ and count the matches in encontradas_,
 * and then hands the components one by one to AdicionaComponenteValor. That method writes the line
 * and adds the amount to total_, on which the final gross-up is computed, so the order of the
 * components matters. Weights and amounts travel as integers of 1/10 000 to keep comparisons and
 * sums exact.
 */
#include "transport/frete_faixa_cep.h"

#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"

#include <cmath>
#include <vector>

namespace zx::transporte {
namespace {

// Postcodes are compared on their digits: a rule keeps "99.999-999", a recipient's may have been
// typed bare.
const char* const kSqlFaixas =
    R"sql(SELECT FC.CADASTRO, FC.VALOR_ADICIONAL, FC.PERCENTUAL_NOTA_FISCAL, FC.PERCENTUAL_FIXO,
       FC.CLONA_VALORES_CTE_COLETA, FC.VALOR_ADICIONAL_COLETA, FC.PERCENTUAL_ADICIONAL_COLETA,
       FC.CLONA_VALORES_CTE_REENTREGA, FC.VALOR_ADICIONAL_REENTREGA, FC.PERCENTUAL_ADICIONAL_REENTREGA
  FROM CAD_FAIXA_CEP FC
 WHERE FC.EMPRESA = :EMPRESA AND FC.INATIVO = 1
   AND CAST(:CEP AS VARCHAR(10)) BETWEEN REPLACE(REPLACE(TRIM(FC.CEP_INICIAL), '.', ''), '-', '')
                                     AND REPLACE(REPLACE(TRIM(FC.CEP_FINAL), '.', ''), '-', '')
 ORDER BY FC.CADASTRO)sql";

// The ascending order is part of the band search: the first band that holds the weight wins, and
// the last row is taken as the highest band.
const char* const kSqlFixos = R"sql(SELECT QUANTIDADE, VALOR_FIXO FROM CAD_IT_FAIXA_CEP_FIXO
 WHERE EMPRESA = :EMPRESA AND FAIXA_CEP = :FAIXA_CEP AND UNIDADE = 'KG'
 ORDER BY QUANTIDADE)sql";

const char* const kSqlExcedentes = R"sql(SELECT VALOR_EXCEDENTE FROM CAD_IT_FAIXA_CEP_EXCEDENTE
 WHERE EMPRESA = :EMPRESA AND FAIXA_CEP = :FAIXA_CEP AND UNIDADE = 'KG'
 ORDER BY SEQ)sql";

constexpr double kEscala = 10000.0;

// A number in units of 1/10 000, rounded by the one rounding routine.
std::int64_t fixo(double v) {
    // 12.5 becomes 125000. The product is rounded again because a four-decimal double times the
    // scale can land just beside the whole number, and a plain cast would then lose one unit.
    return std::llround(arredonda_valor(v, 4) * kEscala);
}

double real(std::int64_t u) {
    return static_cast<double>(u) / kEscala;
}

QString texto(const db::Value& v) {
    return v.isNull() ? QString() : v.asString().trimmed();
}

QString texto(const db::Field& f) {
    return texto(f.value());
}

QString colunaEmpresa(const char* coluna) {
    return texto(dm->qryempresa.fieldByName(coluna));
}

bool editando(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// Both members are in 1/10 000: the band's upper weight limit, inclusive, and its fixed price.
struct Faixa {
    std::int64_t quantidade, valor;
};

std::vector<Faixa> le_faixas_fixas(int faixa) {
    db::Statement st(dm->Firebird, kSqlFixos);
    st.param("EMPRESA") = empresa_atual;
    st.param("FAIXA_CEP") = faixa;
    st.execute();
    std::vector<Faixa> l;
    while (st.next()) {
        l.push_back({fixo(st.field(0).asDouble()), fixo(st.field(1).asDouble())});
    }
    st.close();
    return l;
}

// The first "KG" excess row's price; 0 when there is none or it is not above 0.
std::int64_t le_preco_excedente(int faixa) {
    db::Statement st(dm->Firebird, kSqlExcedentes);
    st.param("EMPRESA") = empresa_atual;
    st.param("FAIXA_CEP") = faixa;
    st.execute();
    const std::int64_t preco = st.next() ? fixo(st.field(0).asDouble()) : 0;
    st.close();
    return preco > 0 ? preco : 0;
}

}  // namespace

NotaFrete le_nota_frete(db::ClientDataSet& nota) {
    return {nota.fieldByName("PESO_BRUTO").asFloat(), nota.fieldByName("CUBAGEM").asFloat(),
            texto(nota.fieldByName("CEP_DESTINATARIO"))};
}

QString digitos_cep(const QString& cep) {
    QString d;
    for (const QChar c : cep) {
        if (c.isDigit()) {
            d += c;
        }
    }
    return d.size() == 8 ? d : QString();
}

FreteFaixaCEP::FreteFaixaCEP(db::ClientDataSet& cabecalho, db::ClientDataSet& valores)
    : cabecalho_(cabecalho), valores_(valores) {}

double FreteFaixaCEP::CalculaPesoTributavel(const NotaFrete& nota) const {
    const double por_metro = dm->qryempresa.fieldByName("PESO_POR_METRO_CUBICO").asFloat();
    const double cubagem = real(fixo(nota.cubagem));
    const std::int64_t bruto = fixo(nota.peso_bruto);
    // With 300 kg per m³ and 0.5 m³ the cubed weight is 150 kg, which replaces a gross weight of
    // 120 kg. A missing factor or cubage counts as 0 and leaves the gross weight in force.
    const std::int64_t cubado = por_metro > 0 && cubagem > 0 ? fixo(por_metro * cubagem) : 0;
    return real(cubado >= bruto ? cubado : bruto);
}

bool FreteFaixaCEP::LocalizaFaixaCEP() {
    // Cleared before the early return, so that a postcode without eight digits leaves no rule or
    // count from an earlier search.
    faixa_.reset();
    encontradas_ = 0;
    const QString cep = digitos_cep(texto(cabecalho_.fieldByName("CEP_DESTINATARIO")));
    if (cep.isEmpty()) {
        return false;
    }
    db::Statement st(dm->Firebird, kSqlFaixas);
    st.param("EMPRESA") = empresa_atual;
    st.param("CEP") = cep;
    st.execute();
    while (st.next()) {
        // The first row is kept and the others are only counted, so that the caller can tell an
        // ambiguous postcode from an unknown one.
        if (++encontradas_ > 1) {
            continue;
        }
        FaixaCEP f;
        f.cadastro = st.field(0).isNull() ? 0 : st.field(0).asInteger();
        f.valor_adicional = st.field(1).asDouble();
        f.percentual_nota_fiscal = st.field(2).asDouble();
        f.percentual_fixo = st.field(3).asDouble();
        f.clona_valores_coleta = texto(st.field(4));
        f.valor_adicional_coleta = st.field(5).asDouble();
        f.percentual_adicional_coleta = st.field(6).asDouble();
        f.clona_valores_reentrega = texto(st.field(7));
        f.valor_adicional_reentrega = st.field(8).asDouble();
        f.percentual_adicional_reentrega = st.field(9).asDouble();
        faixa_ = f;
    }
    st.close();
    return faixa_ && faixa_->cadastro > 0;
}

void FreteFaixaCEP::CalculaFreteFaixaCEP(const NotaFrete& nota) {
    // The total and the old lines go before the rule is looked up, so a refused computation ends
    // with a total of 0 and no value lines.
    total_ = 0;
    const std::int64_t peso = fixo(CalculaPesoTributavel(nota));

    // A row still being edited is dropped, not posted, since the lines are about to be deleted
    // anyway.
    if (editando(valores_)) {
        valores_.cancel();
    }
    valores_.first();
    while (!valores_.isEmpty()) {
        valores_.deleteRecord();
    }

    // This text is for the messages; the search itself reads the header's CEP_DESTINATARIO.
    const QString cep = nota.cep_destinatario.trimmed().isEmpty()
                            ? texto(cabecalho_.fieldByName("CEP_DESTINATARIO"))
                            : nota.cep_destinatario.trimmed();
    const bool achou = LocalizaFaixaCEP();
    // Tested before the result of the search, which is also true when several rules match and the
    // first has a code.
    if (encontradas_ > 1) {
        mostra_mensagem(
            QStringLiteral(
                "Não foi possível calcular o valor do frete, foram encontradas mais de uma faixa "
                "cadastrada para o CEP do destinatário: ") +
            cep);
        return;
    }
    if (!achou) {
        mostra_mensagem(QStringLiteral("Não foi possível calcular o valor do frete, faixa de CEP "
                                       "do destinatário não foi cadastrada: ") +
                        cep);
        return;
    }
    // A reference into faixa_: another call to LocalizaFaixaCEP during the computation would
    // invalidate it.
    const FaixaCEP& regra = *faixa_;

    std::int64_t valor_fixo = 0;
    std::int64_t excedente = 0;
    const std::vector<Faixa> faixas = le_faixas_fixas(regra.cadastro);
    if (!faixas.empty()) {
        bool dentro = false;
        // With bands of 10 kg at 20.00 and 50 kg at 60.00, a weight of 10 kg pays 20.00 and 30 kg
        // pays 60.00; 70 kg pays 60.00 and leaves 20 kg of excess. Without bands both the fixed
        // value and the excess stay 0.
        for (const Faixa& f : faixas) {
            if (peso <= f.quantidade) {
                valor_fixo = f.valor;
                dentro = true;
                break;
            }
        }
        if (!dentro) {
            valor_fixo = faixas.back().valor;
            excedente = peso - faixas.back().quantidade;
        }
    }
    std::int64_t preco_excedente = 0;
    if (excedente > 0) {
        preco_excedente = le_preco_excedente(regra.cadastro);
        // Unlike the refusals above, this one does not stop the computation: the excess comes to
        // 0, adds no line, and the other components are still written.
        if (preco_excedente == 0) {
            mostra_mensagem(QStringLiteral("Não foi possível calcular o valor excedente para a "
                                           "faixa de CEP do destinatário: ") +
                            cep);
        }
    }

    AdicionaComponenteValor(colunaEmpresa("TIPO_VALOR_PADRAO"), valor_fixo);
    // Both factors go back to real numbers first, as the product of two scaled integers would be
    // scaled twice: 20 kg at 1.50 gives 30.00, kept as 300000.
    AdicionaComponenteValor(colunaEmpresa("TIPO_VALOR_EXCEDENTE"),
                            fixo(real(excedente) * real(preco_excedente)));
    const std::int64_t mercadorias = fixo(cabecalho_.fieldByName("TOTAL_NOTA_FISCAL").asFloat());
    AdicionaComponenteValor(
        colunaEmpresa("TIPO_VALOR_AD_VALOREM"),
        fixo(real(mercadorias) * real(fixo(regra.percentual_nota_fiscal)) / 100.0));
    AdicionaComponenteValor(colunaEmpresa("TIPO_VALOR_ADICIONAL"), fixo(regra.valor_adicional));
    // A rule stored before 100 % was refused would divide by zero or turn the line negative.
    const double percentual = real(fixo(regra.percentual_fixo));
    // The percentage is taken of the final total, not of the sum so far: 90.00 at 10 % adds 90 ×
    // 10 / 90 = 10.00, which is 10 % of the resulting 100.00. It has to come last, when total_
    // holds the other components.
    if (percentual > 0 && percentual < 100) {
        AdicionaComponenteValor(colunaEmpresa("TIPO_VALOR_PERC_ADICIONAL"),
                                fixo(real(total_) * percentual / (100.0 - percentual)));
    }
}

void FreteFaixaCEP::AdicionaComponenteValor(const QString& tipo, std::int64_t quantia) {
    if (quantia <= 0) {
        return;
    }
    if (editando(valores_)) {
        valores_.post();
    }
    const auto tipoDaLinha = [this](const QString& codigo) {
        db::Field& f = valores_.fieldByName("CONHECIMENTO_TIPO_VALOR");
        // Set as text so that the column's text handler runs, which setting the value directly
        // might bypass.
        f.setText(codigo);
    };
    if (!tipo.trimmed().isEmpty()) {
        valores_.append();
        tipoDaLinha(tipo.trimmed());
        valores_.fieldByName("VALOR").setValue(arredonda_valor(real(quantia), 2));
    } else {
        // The component goes into the default type's line, so that the lines sum to the
        // running total the gross-up was computed on.
        const QString padrao = colunaEmpresa("TIPO_VALOR_PADRAO");
        bool achou = false;
        if (!padrao.isEmpty()) {
            for (valores_.first(); !valores_.eof(); valores_.next()) {
                if (texto(valores_.fieldByName("CONHECIMENTO_TIPO_VALOR")) == padrao) {
                    achou = true;
                    break;
                }
            }
        }
        if (achou) {
            valores_.edit();
            const double antes = valores_.fieldByName("VALOR").asFloat();
            valores_.fieldByName("VALOR").setValue(arredonda_valor(antes + real(quantia), 2));
        } else {
            valores_.append();
            // Reached when the default type is not configured or has no line yet.
            tipoDaLinha(QStringLiteral("2"));
            valores_.fieldByName("VALOR").setValue(arredonda_valor(real(quantia), 2));
        }
    }
    valores_.post();
    // The running total takes the amount with its four decimals, while the line above was rounded
    // to cents.
    total_ += quantia;
}

}  // namespace zx::transporte
