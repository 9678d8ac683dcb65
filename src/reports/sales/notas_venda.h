#pragma once
// The code filters of the sales invoice reports: the customer, who may be a customer, a supplier
// or an agreement, the carrier and the operation nature.

#include "forms/relatorio.h"

#include <QString>

namespace zx::notas_venda {

// A person of the invoice: any person may be typed, its role is tested when the field is left.
inline forms::FiltroCodigo filtro_pessoa_nota(const QString& chave, const QString& legenda, const QString& coluna) {
    forms::FiltroCodigo f;
    f.chave = chave;
    f.legenda = f.assunto = f.rotulo = legenda;
    f.tabela = "CAD_PESSOA";
    f.coluna = coluna;
    f.campo_nome = "NOME";
    f.por_empresa = false;
    f.papel_ao_filtrar = false;
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    return f;
}

// "Cliente": a customer, a supplier or an agreement; anyone else is refused naming the person.
inline forms::FiltroCodigo filtro_cliente_nota(const QString& coluna) {
    forms::FiltroCodigo f = filtro_pessoa_nota(QStringLiteral("cliente"), QStringLiteral("Cliente"), coluna);
    f.coluna_papel = "IIF(TIPO_CLIENTE = '2' OR TIPO_FORNECEDOR = '2' OR TIPO_CONVENIO = '2', '2', '1')";
    f.texto_papel = QStringLiteral(" Não está configurado como Cliente, Fornecedor ou Convênio. Verifique...");
    f.tipos_pessoa.clientes = f.tipos_pessoa.fornecedores = f.tipos_pessoa.convenios = true;
    return f;
}

// "Transportadora": a carrier.
inline forms::FiltroCodigo filtro_transportadora_nota(const QString& coluna) {
    forms::FiltroCodigo f =
        filtro_pessoa_nota(QStringLiteral("transportadora"), QStringLiteral("Transportadora"), coluna);
    f.coluna_papel = "TIPO_TRANSPORTADORA";
    f.papel = QStringLiteral("Transportadora");
    return f;
}

// "Natureza de Operação": its code typed with its dots, compared as that text on `coluna`.
inline forms::FiltroCodigo filtro_natureza_nota(const QString& coluna) {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("natureza_operacao");
    f.legenda = f.assunto = QStringLiteral("Natureza de Operação");
    f.rotulo = QStringLiteral("Natureza Operação");
    f.tabela = "CAD_NATUREZA_OPERACAO";
    f.coluna = coluna;
    f.mascara = QStringLiteral("0.000.00");
    f.tela_consulta = QStringLiteral("frmcons_natureza_operacao");
    f.tela_cadastro = QStringLiteral("frmcad_natureza_operacao");
    return f;
}

}  // namespace zx::notas_venda
