#pragma once
// The invoice tax-rate rules: one tax question each for an invoice line or a freight
// document, answered from the registration tables through the data module's queries. No rule
// writes to the database; a missing nature, classification or state row gives 0.

#include <QString>

namespace zx {

int gera_proximo_numero_nota_fiscal_venda(int serie);
double obtem_aliquota_ipi_produto(const QString& natureza, double aliquota_ipi);
double obtem_aliquota_icms_produto(const QString& natureza, const QString& consumidor_final, const QString& cnpj_cpf,
                                   const QString& ie_rg, const QString& estado_empresa, const QString& estado_cliente,
                                   const QString& tributo_icms, double aliquota_produto);
double obtem_aliquota_icms_destino(const QString& natureza, const QString& consumidor_final,
                                   const QString& classificacao_fiscal, const QString& estado_empresa,
                                   const QString& estado_cliente, const QString& tributo_icms, double aliquota_icms);
double obtem_aliquota_icms_destino_cte(const QString& natureza, const QString& consumidor_final,
                                       const QString& classificacao_fiscal, const QString& estado_origem,
                                       const QString& estado_destino);
double obtem_aliquota_fcp(const QString& natureza, const QString& consumidor_final, const QString& estado_empresa,
                          const QString& estado_cliente, const QString& tributo_icms, double aliquota_icms);
double obtem_aliquota_fcp_cte(const QString& natureza, const QString& consumidor_final, const QString& estado_origem,
                              const QString& estado_destino);
double obtem_aliquota_interestadual(const QString& natureza, const QString& consumidor_final,
                                    const QString& estado_empresa, const QString& estado_cliente,
                                    const QString& tributo_icms, double aliquota_icms);
double obtem_aliquota_interestadual_cte(const QString& natureza, const QString& consumidor_final,
                                        const QString& estado_origem, const QString& estado_destino);
// `ano_referenciada`: year of the returned invoice, 0 when the caller has none.
double obtem_percentual_partilha_icms(const QString& estado_empresa, const QString& estado_cliente,
                                      const QString& consumidor_final, const QString& tipo_ie,
                                      const QString& finalidade, const QString& natureza, int ano_referenciada,
                                      int serie, int numero);
double obtem_percentual_partilha_icms_cte(const QString& estado_origem, const QString& estado_destino,
                                          const QString& consumidor_final, const QString& tipo_ie,
                                          const QString& natureza);
// The NF-e purpose code (finNFe): 1 normal, 2 complementary, 3 adjustment, 4 return.
int converte_finalidade_nfe(const QString& finalidade);

// Hands the rules to the data module's line taxes and new-invoice defaults.
void registra_regras_nfe();

}  // namespace zx
