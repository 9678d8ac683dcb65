#pragma once
// The person of an incoming document (the supplier, recipient or carrier of an NF-e, CT-e or
// NOTFIS file): found by its CNPJ/CPF, read as the purchase invoice shows it, and registered or
// corrected through the person registration in import mode.

#include <QString>

class QWidget;

namespace zx {

// The person as the document gives it, for the person registration to fill itself from.
struct DadosPessoaImportacao {
    QString cnpj_cpf;  // formatted
    QString ie;        // digits only
    QString nome;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;   // formatted
    QString fone;  // formatted
    int cidade = 0;  // municipality code (0: none)
    int regime_tributario = 0;  // 1 or 2 Simples Nacional, 3 Lucro Real ou Presumido, 0 none
};

// Replaces the whole hand-over of the login state the person registration reads.
void define_dados_pessoa_importacao(const DadosPessoaImportacao& dados);

// CADASTRO of the person holding that formatted CNPJ/CPF; 0 when none does.
int busca_cadastro_pessoa_cnpj(const QString& cnpj_cpf_formatado);

// A registered person as the purchase invoice shows it.
struct PessoaCompra {
    int cadastro = 0;  // 0: no such person
    QString nome, fantasia, cnpj_cpf, ie_rg, endereco, numero_endereco, complemento, bairro, cep, fone_01;
    int cidade = 0;
    QString nome_cidade;  // "NAME - UF"
    QString estado;
    int codigo_estado = 0;  // IBGE code of the city's state
    QString tipo_fornecedor, tipo_transportadora, enquadramento_tributario;

    bool fornecedor_ou_transportadora() const;
};
PessoaCompra le_pessoa_compra(int cadastro);

enum class ModoPessoaImportacao { CadastraFornecedor, AlteraFornecedor, CadastraTransportadora, AlteraTransportadora };

// Opens the person registration (by its screen name) in import mode over the hand-over: a new
// person with the role, or `pessoa` opened for change; with `automatica` it saves and closes by
// itself. The caller's caption and rights are in force again afterwards. False when the
// program has no person registration.
bool abre_cadastro_pessoa_importacao(ModoPessoaImportacao modo, int pessoa, bool automatica, QWidget* chamador);

// The document's person handed over and, when `encontrada` is 0, registered as a supplier with
// the automatic save. The caller looks the CNPJ/CPF up again: the registration may have refused
// it. False when the program has no person registration.
bool cadastra_fornecedor_importacao(const DadosPessoaImportacao& dados, int encontrada, QWidget* chamador);

}  // namespace zx
