#include "common/cnpj_cpf.h"

#include "common/empresa_fiscal.h"
#include "common/ie/digitos_cnpj_cpf.h"
#include "common/ie/inscricao_estadual.h"
#include "common/uglobal.h"

#include <string>

namespace zx {
namespace {

// The text for the shared check-digit rule: a digit of any script counts by its value, anything
// else stays a character the rule refuses.
std::string para_regra(const QString& d) {
    std::string r;
    r.reserve(static_cast<size_t>(d.size()));
    for (QChar c : d) {
        r += c.isDigit() ? static_cast<char>('0' + c.digitValue()) : 'x';
    }
    return r;
}

}  // namespace

bool valida_cpf(const QString& d) {
    return digitos_cpf_conferem(para_regra(d));
}

bool valida_cnpj(const QString& texto) {
    QString d = texto;
    d.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    return digitos_cnpj_conferem(para_regra(d));
}

QString formata_cpf(const QString& d) {
    if (d.size() != 11) {
        return d;
    }
    return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9);
}

bool valida_formata_cpf_cnpj(const QString& texto) {
    const QString d = somente_numeros(texto);
    // No stale number of an earlier call may stay behind for the caller to store.
    texto_retorno = d;
    if (d.size() == 11) {
        texto_retorno = formata_cpf(d);
        return valida_cpf(d);
    }
    if (d.size() == 14) {
        texto_retorno = formata_cnpj(d);
        return valida_cnpj(d);
    }
    return false;
}

bool valida_digito_cpf(const QString& texto) {
    return valida_cpf(somente_numeros(texto));
}

bool valida_digito_cnpj(const QString& texto) {
    const QString d = somente_numeros(texto);
    return d.size() == 14 && valida_cnpj(d);
}

QString formata_cnpj_cpf(const QString& texto) {
    const QString d = somente_numeros(texto);
    return d.size() == 14 ? formata_cnpj(d) : formata_cpf(d.left(11));
}

bool valida_inscricao_estadual(const QString& uf, const QString& ie) {
    return inscricao_estadual_valida(ie.toStdString(), uf.trimmed().toUpper().toStdString());
}

}  // namespace zx
