#pragma once
// The invoice tax-rate rules as the data module sees them. They live with the invoice
// subsystem, which installs them at start-up; the item tax chain and the new-invoice defaults
// call them through here.

#include <QString>

namespace zx {

class RegrasAliquotaNfe {
public:
    virtual ~RegrasAliquotaNfe() = default;
    virtual int gera_proximo_numero_nota_fiscal_venda(int serie) = 0;
    virtual double obtem_aliquota_ipi_produto(const QString& natureza, double aliquota_ipi) = 0;
    virtual double obtem_aliquota_icms_produto(const QString& natureza, const QString& consumidor_final,
                                               const QString& cnpj_cpf, const QString& ie_rg,
                                               const QString& estado_empresa, const QString& estado_cliente,
                                               const QString& tributo_icms, double aliquota_produto) = 0;
    virtual double obtem_aliquota_icms_destino(const QString& natureza, const QString& consumidor_final,
                                               const QString& classificacao_fiscal,
                                               const QString& estado_empresa, const QString& estado_cliente,
                                               const QString& tributo_icms, double aliquota_icms) = 0;
    virtual double obtem_aliquota_fcp(const QString& natureza, const QString& consumidor_final,
                                      const QString& estado_empresa, const QString& estado_cliente,
                                      const QString& tributo_icms, double aliquota_icms) = 0;
    virtual double obtem_aliquota_interestadual(const QString& natureza, const QString& consumidor_final,
                                                const QString& estado_empresa, const QString& estado_cliente,
                                                const QString& tributo_icms, double aliquota_icms) = 0;
    virtual double obtem_percentual_partilha_icms(const QString& estado_empresa, const QString& estado_cliente,
                                                  const QString& consumidor_final, const QString& tipo_ie,
                                                  const QString& finalidade, const QString& natureza,
                                                  int ano_referenciada, int serie, int numero) = 0;
};

// Installed by the invoice subsystem; null until then.
inline RegrasAliquotaNfe* regras_aliquota_nfe = nullptr;
// The rules, or the system's message when the invoice subsystem is not linked in.
RegrasAliquotaNfe& regras_nfe();

// Left by the item tax chain and the destination-rate rule for their callers.
inline double valor_desconto_item = 0;
inline int legislacao_aliquota_destino = 0;

}  // namespace zx

namespace zx {
// The kind of document in hand ("NF" for a sales invoice), read by dialogs of other windows.
inline QString documento_referencia;
}  // namespace zx
