#pragma once
// What the CT-e generation tests and benchmark stand on: company 1 as a carrier in SP with the
// test CA's company certificate in the store, the CT-e services list with its QR-code address,
// the nature and ICMS situations a CT-e names, and CT-e rows written straight into the tables.

#include "fiscal/config/ambiente_fiscal_teste.h"
#include "platform/db/value.h"
#include "support/janela_teste.h"

#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTableView;
namespace zx::transporte {
class Tfrmmov_conhecimento_transporte;
}

namespace zx::test {

using ColunasCte = std::vector<std::pair<const char*, db::Value>>;

// A 44-digit access key with its check digit, of a document of SP issued on 2026-12-01.
std::string chave_cte_teste(int modelo, const char* cnpj, int numero);
// As the window stores it: eleven groups of four digits.
std::string chave_agrupada(const std::string& chave);
// The columns of one role (REMETENTE, DESTINATARIO, ...) copied from a person.
ColunasCte parte_cte_teste(const char* papel, const char* nome, const char* cnpj, const char* ie,
                           const char* tipo_ie, int cidade, const char* nome_cidade,
                           const char* estado);
ColunasCte junta_colunas(ColunasCte a, const ColunasCte& b);
// The CT-e services list of SP in homologation pointing at `base` (the simulator's "/ws/"), with
// its QR-code address.
std::string servicos_cte_teste(const std::string& base);
// The MDF-e services list of SP in homologation pointing at `base`, with its QR-code address.
std::string servicos_mdfe_teste(const std::string& base);

class GeraCteTest : public JanelaTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Changes company columns ("COLUNA = valor, ...") and reloads the login state.
    void empresa(const std::string& atribuicoes);
    void insere(const char* tabela, const ColunasCte& colunas);
    // CT-e `numero` of series 1 "CTE Pendente": a road CT-e of 150.00 from a sender in São Paulo
    // (the taker) to an exempt recipient in Campinas at 12 % ICMS, plate "ABC-1234", each column
    // replaced by `sobre`; one NF-e row per key, and the value lines 150.00 "FRETE PESO" adding
    // up and 20.00 "PEDAGIO" not.
    void grava_cte(int numero, const ColunasCte& sobre, const std::vector<std::string>& chaves);

    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente_;
};

// Access key of the shipper's NF-e `numero`.
std::string chave_nfe_recebimento(int numero);

// Typed where the focus is, ended by Enter.
void teclas_no_foco(const QString& texto);
// The item `texto` chosen in the combo box `lista`, as the user picks it.
void escolhe_na_lista(Driver& d, const QString& lista, const QString& texto);
// Grid `i` of the CT-e window on its tab `aba`, with the focus.
QTableView* grade_cte(transporte::Tfrmmov_conhecimento_transporte& j, std::size_t i, const char* aba);
// A value line: the type's code, Enter, the value, Enter, until the line is posted.
void linha_valor_cte(transporte::Tfrmmov_conhecimento_transporte& j, const QString& tipo, const QString& valor);
// A CT-e typed in its window as the carrier types it: from the shipper 701 to the recipient 702
// (FreteFaixaCepTest's people) paid by the taker 705, nature 5.353.01, the goods of 1,000.00
// and 250 kg, the shipper's NF-e `chave_nota`, and the value lines (type, value typed).
void digita_cte(transporte::Tfrmmov_conhecimento_transporte& j, const QString& chave_nota,
                const std::vector<std::pair<QString, QString>>& valores);

// The carrier edition priced by postcode: the cities of São Paulo, Campinas, Santos and Belo
// Horizonte, the shipper 701 in São Paulo, the exempt recipients 702 (Campinas, 13.100-000), 703
// (Santos, 13.200-000) and 704 (Belo Horizonte), the taker 705; one rule over 13.000-000 to
// 13.499-999: bands 10 kg 20.00, 50 kg 45.00, 100 kg 80.00, 0.90 per kg above, 0.3 % of the
// goods, 5.00 more and 10 % "sob o cálculo", the company's value types 2 to 9 and 300 kg per m³.
class FreteFaixaCepTest : public GeraCteTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void pessoa(int codigo, const std::string& valores);
    // Shipper's NF-e `numero` (its purchase invoice `numero` too, invoice 4560 + `numero` of
    // series "1", from 701) to `destinatario`.
    void nota(int numero, int destinatario, double total, double peso, double cubagem);

    QString edicao_anterior_;
};

}  // namespace zx::test
