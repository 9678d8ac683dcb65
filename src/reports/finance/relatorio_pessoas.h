#pragma once
// What the customer and supplier lists share: the city and state filters (exclusive, the state
// tested on the person's city), the active and inactive statuses with their titles, the person
// kinds' marks line, the order by code, name or trade name, and the four layouts chosen after
// the destination dialog: short or with the address, each as one list or in city groups.

#include "forms/relatorio.h"
#include "platform/report/report.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace zx::relatorios_financeiros {

// The person's city (edtcidade), compared on <alias>.CIDADE.
forms::FiltroCodigo filtro_cidade_pessoa(const QString& legenda, const QString& alias);

// A layout: the columns of its first line and, under the name, those of its second.
struct LeiautePessoas {
    std::vector<forms::ColunaRelatorio> linha;
    std::vector<forms::ColunaRelatorio> segunda_linha;
};

// How one of the two lists names its things.
struct PessoasRelatorio {
    QString alias;           // "CL"
    QString chave;           // "cliente": cblistar_cliente_ativo, cblistar_cliente_inativo
    QString singular;        // "Cliente": "Cidade do Cliente"
    QString plural;          // "Clientes": the counts, the person kinds' label, "Clientes Ativos"
    QString coluna_inativo;  // "CLI_INATIVO"
    QString titulo;          // "Relatório dos Clientes"
    // The person kinds' marks line ends the band without a carriage return.
    bool tipos_por_ultimo = false;
};

// The declaration both lists start from: the person-kind condition (<tipo_pessoa> = '2'), the
// city and state filters (the member adds its other codes after them), " Listar " with the
// statuses and the person kinds followed by `listar`, " Agrupar por " "Nenhum" or "Cidade",
// " Ordenar por " "Cadastro", "Nome" or "Fantasia" followed by `ordenar`, and the count of people.
forms::DeclaracaoRelatorio declaracao_pessoas(const PessoasRelatorio& p, const QString& tipo_pessoa,
                                              std::vector<forms::Opcao> listar,
                                              std::vector<forms::Opcao> ordenar);

class JanelaPessoas : public forms::JanelaRelatorio {
public:
    JanelaPessoas(forms::DeclaracaoRelatorio declaracao, PessoasRelatorio pessoas, QWidget* pai);

protected:
    // Ativos / Inativos: the condition on the status column and the title.
    void monta_status(QString& filtro);
    // The person kinds: a condition when one only is ticked, and the marks line always.
    void monta_tipos_pessoa(QString& filtro);
    // One line of the filter band (label, complement, value), each with its carriage return
    // unless it is the band's last.
    static void linha_filtro(const QString& rotulo, const QString& complemento,
                             const QString& valor, bool retorno = true);

    bool por_cidade() const { return marcada(QStringLiteral("cbagrupar_cidade")); }
    bool endereco_completo() const { return marcada(QStringLiteral("cblistar_endereco_completo")); }
    // The order of the city groups: by city code with "Cadastro", otherwise by city name; then
    // the person's name (or code).
    std::string ordem_cidade() const;

    virtual LeiautePessoas leiaute(bool cidade, bool endereco) const = 0;
    // A member's own changes to the chosen page (a label set row by row).
    virtual void ajusta_pagina(report::Report&) {}
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override;

private:
    PessoasRelatorio p_;
};

}  // namespace zx::relatorios_financeiros
